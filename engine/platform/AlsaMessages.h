// AlsaMessages: the Linux sound library writes its complaints (no sound card, a missing
// configuration) straight to the terminal. Once sent to the log, they reach the log file, and
// the terminal only as the log's other lines do. Call before the sound device opens; does
// nothing where that library is absent.
#pragma once

namespace engine {

class AlsaMessages {
  public:
    static void sendToLog();
};

}  // namespace engine
