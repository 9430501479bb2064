// Account store start-up; a second loader meeting a live store removes itself.
#include "core/DataManagerLoader.h"

#include "core/DataManager.h"
#include "engine/core/World.h"

void DataManagerLoader::awake() {
    if (DataManager::mInstance) {
        world().destroy(&gameObject());
        return;
    }
    gameObject().addComponent<DataManager>();
    world().markSurviveSceneLoad(gameObject());
    for (const engine::Ref<CSVConverter>& converter : mCSVConverterList) {
        if (converter) converter->OnLoadedConverter();
    }
}
