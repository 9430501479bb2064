// Runs one component moment so that an exception it throws is logged with the component's type
// and the moment, and the frame goes on (one faulty component never stops the game).
#pragma once

#include <exception>
#include <string>

namespace engine {

class Component;

void logComponentException(const Component& c, const char* moment, const std::string& what);

template <class F>
void guarded(const Component& c, const char* moment, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        logComponentException(c, moment, e.what());
    } catch (...) {
        logComponentException(c, moment, "unknown exception");
    }
}

}  // namespace engine
