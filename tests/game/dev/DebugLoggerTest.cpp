/*
 * Exercises the logger's level filter, its stored settings and the log files it writes to the Logs
 * folder of the data directory. Initialize takes the level and the stack trace type from the
 * prefs, or from its arguments when they are given. Engine log lines that pass the filter are then
 * copied to a file named after the local time. The logger is a singleton, so a restart is imitated
 * with DeleteInstance and a fresh Initialize, and the prefs carry the settings across.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/core/PrefsManager.h"
#include "game/dev/DebugLogger.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using game::DebugLogger;
using game::ELogLevel;
using game::EStackTraceLogType;
using DebugLoggerTest = testing_support::RuntimeTest;

// directory_iterator promises no order, so the names are sorted; they begin with the date, which
// puts the oldest first. The error code makes a missing folder an empty list instead of an
// exception.
std::vector<std::string> LogFiles(const std::string& dataDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(fs::path(dataDir) / "Logs", ec)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(DebugLoggerTest, TheFilterLetsThroughItsLevelAndBelowAndExceptionsAlways) {
    auto* logger = DebugLogger::Instance();
    struct Case {
        ELogLevel filter;
        std::vector<ELogLevel> passing;
    };
    // The levels do not pass in plain numeric order: Exception as the filter is the widest setting
    // and lets even Log through, while Error holds back Assert.
    const std::vector<Case> cases = {
        {ELogLevel::Error, {ELogLevel::Error, ELogLevel::Exception}},
        {ELogLevel::Warning, {ELogLevel::Error, ELogLevel::Assert, ELogLevel::Warning, ELogLevel::Exception}},
        {ELogLevel::Exception, {ELogLevel::Error, ELogLevel::Assert, ELogLevel::Warning, ELogLevel::Log, ELogLevel::Exception}},
    };
    for (const auto& c : cases) {
        logger->SetLogLevel(c.filter);
        for (auto level : {ELogLevel::Error, ELogLevel::Assert, ELogLevel::Warning, ELogLevel::Log, ELogLevel::Exception}) {
            // Each filter is checked against all five levels, so a level that wrongly passes is
            // caught as well as one that is wrongly held back.
            const bool expected = std::find(c.passing.begin(), c.passing.end(), level) != c.passing.end();
            EXPECT_EQ(logger->Passes(level), expected) << engine::EnumToString(c.filter) << " " << engine::EnumToString(level);
        }
    }
}

TEST_F(DebugLoggerTest, LevelsAreKeptAcrossARestartAndBadStoredValuesReadAsTheDefault) {
    DebugLogger::Instance()->Initialize();
    EXPECT_EQ(DebugLogger::Instance()->LogLevel(), ELogLevel::Error);
    EXPECT_EQ(DebugLogger::Instance()->StackTraceLogType(), EStackTraceLogType::ScriptOnly);
    DebugLogger::Instance()->SetLogLevel(ELogLevel::Warning);
    // The level is stored as its number, and the fallback of -1 tells a missing key from a stored
    // one.
    EXPECT_EQ(game::PrefsManager::GetInt(game::EPrefsKey::dev_debug_log_level, -1), 2);
    DebugLogger::DeleteInstance();
    DebugLogger::Instance()->Initialize();
    EXPECT_EQ(DebugLogger::Instance()->LogLevel(), ELogLevel::Warning);

    // Neither 17 nor -3 is a valid setting. Both are written before the new instance initializes,
    // which is when they are read, replaced by the defaults and reported.
    game::PrefsManager::SetInt(game::EPrefsKey::dev_debug_log_level, 17);
    game::PrefsManager::SetInt(game::EPrefsKey::dev_debug_stack_level, -3);
    DebugLogger::DeleteInstance();
    DebugLogger::Instance()->Initialize();
    EXPECT_EQ(DebugLogger::Instance()->LogLevel(), ELogLevel::Error);
    EXPECT_EQ(DebugLogger::Instance()->StackTraceLogType(), EStackTraceLogType::ScriptOnly);
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "'dev_debug_log_level' holds '17'"));
    EXPECT_TRUE(rt->logs().Contains(engine::LogLevel::Warning, "'dev_debug_stack_level' holds '-3'"));
}

TEST_F(DebugLoggerTest, ARunWritesItsOwnFileOnTheTwentyFourHourClockAndNeverOpensAnExistingOne) {
    // 15:04:05 local: the 12-hour form would be 03.
    rt->clock().SetLocal(*engine::DateTime::FromCivil(2026, 3, 5, 15, 4, 5, 0, engine::DateTimeKind::Local));
    const std::string stamp = "2026-03-05_15-04-05";
    // Another run of the same second already wrote its file.
    fs::create_directories(fs::path(rt->dataDir()) / "Logs");
    // Takes the plain name before the logger starts, so the run has to move on to the "-2" suffix
    // and leave this text untouched.
    std::ofstream(fs::path(rt->dataDir()) / "Logs" / (stamp + ".log")) << "the other run\n";
    auto* logger = DebugLogger::Instance();
    logger->Initialize(ELogLevel::Log, EStackTraceLogType::None);
    engine::Log::Info("first line");
    // The lines have to be flushed before the file is read back.
    logger->FlushLogsFile();
    EXPECT_EQ(fs::path(logger->LogFilePath()).filename().string(), stamp + "-2.log");
    std::ifstream other(fs::path(rt->dataDir()) / "Logs" / (stamp + ".log"));
    std::string text((std::istreambuf_iterator<char>(other)), {});
    EXPECT_EQ(text, "the other run\n");
    std::ifstream mine(logger->LogFilePath());
    std::string line;
    std::getline(mine, line);
    EXPECT_NE(line.find("] Log: first line"), std::string::npos) << line;
}

TEST_F(DebugLoggerTest, OldRunsBeyondTenAreRemovedAndALargeFileGoesOnInTheNext) {
    fs::create_directories(fs::path(rt->dataDir()) / "Logs");
    // Twelve old files and this run's own make 13. Keeping ten removes the three oldest, so the
    // first name left is that of 4 January.
    for (int day = 1; day <= 12; ++day) {
        char name[64];
        std::snprintf(name, sizeof(name), "2020-01-%02d_10-00-00.log", day);
        std::ofstream(fs::path(rt->dataDir()) / "Logs" / name) << "old\n";
    }
    auto* logger = DebugLogger::Instance();
    logger->Initialize(ELogLevel::Log, EStackTraceLogType::None);
    engine::Log::Info("this run");
    auto files = LogFiles(rt->dataDir());
    ASSERT_EQ(files.size(), 10u);
    EXPECT_EQ(files.front(), "2020-01-04_10-00-00.log");
    const std::string first = logger->LogFilePath();
    const std::string big(64 * 1024, 'x');
    // Adds 64 KiB a line until the text alone exceeds the limit. The block is passed as an
    // argument, so it is not read as a format.
    for (uint64_t written = 0; written <= DebugLogger::kMaxFileBytes; written += big.size()) engine::Log::Info("{0}", big);
    engine::Log::Info("after the limit");
    EXPECT_NE(logger->LogFilePath(), first);
    EXPECT_NE(logger->LogFilePath().find("-2.log"), std::string::npos) << logger->LogFilePath();
    EXPECT_EQ(LogFiles(rt->dataDir()).size(), 11u);  // the run's second file joins its first
}

TEST_F(DebugLoggerTest, AnUnwritableFolderFailsThreeTimesThenTheCopyTurnsItselfOff) {
    // "Logs" is a file, so no log file can be made under it.
    std::ofstream(fs::path(rt->dataDir()) / "Logs") << "not a folder";
    auto* logger = DebugLogger::Instance();
    logger->Initialize(ELogLevel::Log, EStackTraceLogType::None);
    // Three failed lines leave the copy switched on; the fourth line is the one after which it is
    // off and the path is empty.
    for (int i = 0; i < 3; ++i) engine::Log::Info("line {0}", i);
    EXPECT_TRUE(logger->WriteLogFile());
    engine::Log::Info("fourth");
    EXPECT_FALSE(logger->WriteLogFile());
    EXPECT_TRUE(logger->LogFilePath().empty());
}

TEST_F(DebugLoggerTest, TheFilterGovernsTheFileCopy) {
    auto* logger = DebugLogger::Instance();
    logger->Initialize(ELogLevel::Error, EStackTraceLogType::None);
    engine::Log::Info("an info line");
    engine::Log::Error("an error line");
    logger->FlushLogsFile();
    std::ifstream in(logger->LogFilePath());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text.find("an info line"), std::string::npos);
    // Finding the error line proves that the file was written, so the info line is missing because
    // of the filter.
    EXPECT_NE(text.find("] Error: an error line"), std::string::npos);
}

}  // namespace
