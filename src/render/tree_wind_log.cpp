/*
 * Appends one diagnostic line to two log files, one in the data folder and one beside the
 * executable, while the shadow sway setting is on. The first message to get through is preceded by
 * a line naming both paths. The once-only flag and the mutex live in the caller's log record, so
 * writers exclude each other only when they share one record.
 */
#include "render/tree_wind_log.hpp"

#include "base/data_root.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "base/text_util.hpp"
#include "platform/executable_folder.hpp"
#include "platform/log_file.hpp"

#include <string>

namespace fs = std::filesystem;

void appendStampedLine(const fs::path& path, std::string_view text) {
    startLogAnewIfFull(path);
    appendLogText(path, "[" + std::to_string(nowMs()) + "] " + std::string(text) + "\n");
}

void writeTreeWindLog(KivaTreeWindLog& log, std::string_view message) {
    if (!getTreeWindShadowSway()) return;
    const std::lock_guard<std::mutex> guard(log.lock);
    const fs::path dataFolder = !log.dataFolderOverride.empty() ? log.dataFolderOverride : findDataRoot();
    fs::path exeFolder = log.exeFolderOverride;
    if (exeFolder.empty()) exeFolder = executableFolder();
    if (exeFolder.empty()) exeFolder = fs::current_path();
    const fs::path dataPath = dataFolder / kTreeWindLogFileName;
    const fs::path exePath = exeFolder / kTreeWindLogFileName;
    if (!log.pathsAnnounced) {
        log.pathsAnnounced = true;
        const std::string paths = "[paths] project=" + dataPath.string() + " exe=" + exePath.string();
        appendStampedLine(dataPath, paths);
        appendStampedLine(exePath, paths);
        writeStartupLog("[tree-wind] log " + dataPath.string());
        writeStartupLog("[tree-wind] log " + exePath.string());
    }
    appendStampedLine(dataPath, message);
    std::error_code ec;
    // The error-code form yields false instead of throwing when a file is missing; the normalised
    // paths then decide, so one shared file gets the message once.
    const bool same =
        fs::equivalent(dataPath, exePath, ec) || dataPath.lexically_normal() == exePath.lexically_normal();
    if (!same) appendStampedLine(exePath, message);
    if (message.rfind("[frame]", 0) != 0) writeStartupLog("[tree-wind] " + std::string(message));
}
