// AlsaMessages: the library's error handler, set through the dynamic loader (SDL loads the
// library the same way, so the same copy is the one that reports).
#include "engine/platform/AlsaMessages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/core/Log.h"

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

namespace engine {

#if defined(__linux__) && !defined(__ANDROID__)
namespace {
using ErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                              const char* format, ...);
using SetErrorHandler = int (*)(ErrorHandler handler);

void ToLog(const char* file, int line, const char* function, int, const char* format, ...) {
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::info(std::string("ALSA ") + (file ? file : "") + ":" + std::to_string(line) + " (" +
              (function ? function : "") + "): " + text);
}
}  // namespace

void AlsaMessages::sendToLog() {
    // Kept open for the run: the handler must stay in place while the library is in use.
    void* library = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!library) return;
    auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
    if (set) set(&ToLog);
}
#else
void AlsaMessages::sendToLog() {}
#endif

}  // namespace engine
