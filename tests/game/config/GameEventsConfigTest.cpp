/*
 * Parses an event table from JSON and reads it back through lookups by mode. The fixture adds
 * nothing to RuntimeTest, which supplies the log where rejected rows are counted. Input of the
 * wrong shape, here an array, makes FromJson return false.
 */
#include <gtest/gtest.h>

#include "game/rewards/GameEventsConfig.h"
#include "support/TestRuntime.h"

using game::EGameMode;

namespace {

class GameEventsConfigTest : public testing_support::RuntimeTest {};

TEST_F(GameEventsConfigTest, BadEventsAreLeftOutAndTheRestKeepTheirOrder) {
    game::GameEventsConfig events;
    std::string error;
    // Two rows survive: "Nope" is no known mode, the third row has no EventName, and "again"
    // repeats a mode already taken.
    ASSERT_TRUE(events.FromJson(nlohmann::json::parse(R"({"Events": [
        {"GameMode": "TestEvent", "EventName": "second", "DurationH": 30},
        {"GameMode": "Nope", "EventName": "x"},
        {"GameMode": "VoraZadever"},
        {"GameMode": "VoraZadever", "EventName": "first"},
        {"GameMode": "TestEvent", "EventName": "again"}], "LastEventMode": "TestEvent"})"),
                                error));
    auto all = events.AllGameEventsData();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->EventName, "second");
    // 30 hours count as 1 whole day.
    EXPECT_EQ(all[0]->DurationD(), 1);
    EXPECT_EQ(all[1]->GameMode, EGameMode::VoraZadever);
    EXPECT_EQ(all[1]->DurationH, 10);
    EXPECT_EQ(events.GetBalanceNameByMode(EGameMode::TestEvent), "second");
    EXPECT_EQ(events.GetBalanceNameByMode(EGameMode::Default), "");
    EXPECT_EQ(events.LastEventMode, EGameMode::TestEvent);
    EXPECT_EQ(rt->logs().Count("GameEventsConfig -> FromJson -> Events row"), 3);
    EXPECT_EQ(all[1]->EventNameLoc(), "LIVEOPS_EventTitle_first");
    EXPECT_FALSE(events.FromJson(nlohmann::json::array(), error));
}

}  // namespace
