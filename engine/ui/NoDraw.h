// NoDraw: a graphic with an empty mesh that never asks to be redrawn. It draws nothing but
// receives and blocks touches like any graphic: an invisible touch area.
#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class NoDraw : public Graphic {
  public:
    void setVerticesDirty() override {}
    void setMaterialDirty() override {}

  protected:
    void populateMesh(UiMesh& mesh, const MeshContext&) override { mesh.clear(); }
};

}  // namespace engine
