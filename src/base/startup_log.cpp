/*
 * Appends time-stamped lines to a diagnostic log for as long as its setting is on. writeStartupLog
 * is the one way in: it checks the setting, then under gLogMutex finds the path, adds the header
 * when due and appends the line. The other public functions, apart from the test hook, change the
 * setting or the counter around such calls and then save the settings.
 */
#include "base/startup_log.hpp"

#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/text_util.hpp"
#include "platform/executable_folder.hpp"
#include "platform/log_file.hpp"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <string>

namespace fs = std::filesystem;

namespace {

std::mutex gLogMutex;
bool gPathKnown = false;
fs::path gLogPath;
bool gHeaderWritten = false;

fs::path computeLogPath() {
    fs::path folder = executableFolder();
    if (folder.empty() || folder.native().size() >= 260) {
        std::error_code ec;
        folder = fs::current_path(ec);
    }
    return folder / kStartupLogFileName;
}

// Call with gLogMutex held; the path is worked out once and then kept.
const fs::path& logPathLocked() {
    if (!gPathKnown) {
        gLogPath = computeLogPath();
        gPathKnown = true;
    }
    return gLogPath;
}

std::string stamp() {
    std::uint64_t ms = nowMs();
    std::time_t secs = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    localtime_r(&secs, &local);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03u", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<unsigned>(ms % 1000));
    return buf;
}

}  // namespace

void setStartupLogPathForTesting(const fs::path& path) {
    std::lock_guard lock(gLogMutex);
    gLogPath = path;
    gPathKnown = true;
    gHeaderWritten = false;
}

void writeStartupLog(std::string_view message) {
    if (!getLogStartupDiag()) return;
    std::lock_guard lock(gLogMutex);
    // Appending: the client never truncates this file, it only moves a full one aside.
    if (startLogAnewIfFull(logPathLocked())) gHeaderWritten = false;
    std::string out;
    if (!gHeaderWritten) {
        gHeaderWritten = true;
        out += "---- tavri_client_startup.log: launch/login diagnostics (no passwords) ----\n";
        out += "---- timestamps: local YYYY-MM-DD HH:MM:SS.mmm ----\n";
        out += "---- build=user ----\n";
    }
    out += "[" + stamp() + "] ";
    out.append(message);
    out += '\n';
    // A failed append clears the flag again, so the next line brings the header with it.
    if (!appendLogText(logPathLocked(), out)) gHeaderWritten = false;
}

void enableStartupLog(const fs::path& root) {
    setLogStartupDiag(true);
    setStartupDiagOkEntries(0);
    saveSettings(root);
    writeStartupLog("[startup] enabled_from_settings counter=0");
}

void disableStartupLog(const fs::path& root) {
    // Written before the switch goes off, as writeStartupLog drops every line after that.
    writeStartupLog("[startup] disabled_from_settings");
    setLogStartupDiag(false);
    saveSettings(root);
}

void countSuccessfulEntry(const fs::path& root) {
    if (!getLogStartupDiag()) return;
    int count = getStartupDiagOkEntries() + 1;
    setStartupDiagOkEntries(count);
    writeStartupLog("[startup] game_enter_ok count=" + std::to_string(count) + "/10");
    // With 9 stored, this entry makes 10: both lines are written first, then the switch goes off
    // and the 10 is saved. enableStartupLog puts the counter back to 0.
    if (count >= 10) {
        writeStartupLog("[startup] auto_disable log_startup_diag after 10 successful entries");
        setLogStartupDiag(false);
    }
    saveSettings(root);
}
