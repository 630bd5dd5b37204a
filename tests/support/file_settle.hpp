#pragma once
// Waiting for a file's last change to settle (platform/file_stamp.hpp).

#include "platform/file_stamp.hpp"

#include <chrono>
#include <filesystem>
#include <thread>

namespace tavri::test {

// Waits, a bounded while, until the file's last change lies far enough back
// for its stamp alone to tell it unchanged; false when it never does.
inline bool waitUntilFileSettled(const std::filesystem::path& file) {
    KivaFileStamp stamp;
    for (int i = 0; i < 400 && takeFileStamp(file, stamp) && !stamp.settled; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    return stamp.settled;
}

}  // namespace tavri::test
