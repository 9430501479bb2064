// CircuitFollower: tracks how far its object has come along a WaypointCircuit. Each frame,
// while started, it looks for the circuit point nearest to the object within a window ahead of
// the progress so far, so progress never goes back and keeps growing across the start line:
// two laps make twice the circuit's length. Tracking begins at the point nearest to where the
// object stands when it is first started (or after resetProgress).
#pragma once

#include "engine/core/Component.h"
#include "engine/paths/WaypointCircuit.h"

namespace engine {

class CircuitFollower : public Component {
  public:
    // Metres ahead of the progress searched each frame; the object should cover less than this
    // in one frame.
    static constexpr float kDefaultSearchAhead = 20.0f;

    CircuitFollower() = default;
    explicit CircuitFollower(Ref<WaypointCircuit> circuit) : circuit_(std::move(circuit)) {}

    WaypointCircuit* circuit() const { return circuit_.get(); }
    void setCircuit(Ref<WaypointCircuit> circuit);
    bool started() const { return started_; }
    void setStarted(bool on) { started_ = on; }
    float searchAhead() const { return searchAhead_; }
    void setSearchAhead(float metres) { searchAhead_ = metres; }

    // Distance along the circuit, laps included.
    float progressDistance() const { return progress_; }
    // Whole laps completed.
    int lapCount() const;
    // The circuit point the progress stands at.
    Vec3 progressPoint() const;
    void resetProgress();

  protected:
    void lateUpdate() override;

  private:
    Ref<WaypointCircuit> circuit_;
    bool started_ = false;
    bool tracking_ = false;  // progress_ has been placed on the circuit
    float progress_ = 0.0f;
    float searchAhead_ = kDefaultSearchAhead;
};

}  // namespace engine
