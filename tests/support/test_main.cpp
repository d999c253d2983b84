// Every test binary runs headless on the offscreen platform, in the application its layer
// links (support/test_application.h).
#include "support/test_application.h"

#include <gtest/gtest.h>

// Read by LeakSanitizer in a sanitized build (make test SANITIZE=address,undefined):
// PulseAudio's client library, which Qt Multimedia's decoder starts, keeps its context
// until the process ends.
extern "C" const char* __lsan_default_suppressions() { return "leak:libpulse.so\n"; }

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> app = makeTestApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
