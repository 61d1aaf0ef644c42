/*
 * Checks the per-frame JSON trace at two levels. The first tests build one line directly from a
 * fixed GameState, so its exact text, key order and number format can be compared. The later ones
 * drive a writer through open, writeFrame and close on a temporary folder, stepping a fixture
 * engine in between, and parse the file back. Fuel and the stored totals come from outside the
 * shared state, so the cases with no gauge or no store are covered too.
 */
#include "app/TraceWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/store/SettingsStore.h"
#include "player/FuelMeter.h"
#include "state/GameState.h"
#include "support/CapturingLog.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace jp {
namespace {

class TraceWriterTest : public ::testing::Test {
protected:
    // The values differ from one another, apart from the flags, so a field written under the wrong
    // key changes the expected text.
    void SetUp() override {
        values.gameOn = true;
        values.score = 12;
        values.gameLevel = 3;
        values.playerPositionY = -1.25f;
        values.movingDown = false;
        values.topCollider = 3.5f;
        values.bottomCollider = -4.0f;
        values.topColliderTarget = 3.4f;
        values.bottomColliderTarget = -2.0f;
        values.gameXSpeed = 0.05f;
        values.gameSpeedModifier = -2.5f;
        values.ySpeedIncrement = 3.25f;
        values.shieldStrength = 2;
        values.coinsCollected = 40;
        values.gemsCollected = 1;
    }

    GameState values;
};

TEST_F(TraceWriterTest, ALineHoldsTheSharedValuesInOrderTheFuelTheSceneAndTheTotals) {
    auto store = SettingsStore::openInMemory();
    store->setInt("totalCoins", 250);
    store->setInt("totalGems", 7);
    // No inf total stored: 0, and nothing logged for it.
    test::CapturingLog log;
    // The line starts with text already in it, because appendLine must add to the string and leave
    // what it holds.
    std::string line = "kept ";
    const float fuel = 0.4982f;
    TraceWriter::appendLine(values, &fuel, "CatSelectScene", store.get(), line);
    EXPECT_EQ(log.count(LogLevel::Info) + log.count(LogLevel::Warning), 0u);
    // Floats appear in short form: -4.0f is written as -4, and 0.4982f as 0.4982 without the extra
    // digits that widening to double would show.
    EXPECT_EQ(line,
              "kept {\"gameOn\":true,\"score\":12,\"gameLevel\":3,\"playerPositionY\":-1.25,\"movingDown\":false,"
              "\"topCollider\":3.5,\"bottomCollider\":-4,\"topColliderTarget\":3.4,\"bottomColliderTarget\":-2,"
              "\"gameXSpeed\":0.05,\"gameSpeedModifier\":-2.5,\"ySpeedIncrement\":3.25,\"shieldStrength\":2,"
              "\"coinsCollected\":40,\"gemsCollected\":1,\"fuelLeft\":0.4982,\"scene\":\"CatSelectScene\","
              "\"totalCoins\":250,\"totalGems\":7,\"totalInf\":0}");
}

TEST_F(TraceWriterTest, NumbersReadBackExactlyAndOddValuesStayValidJson) {
    values.playerPositionY = 1.0f / 3.0f;
    // JSON has no infinity, so the field must come out as null for the line to parse.
    values.gameXSpeed = std::numeric_limits<float>::infinity();
    std::string line;
    // The quotes and the newline are dropped from the scene name, not escaped, which keeps one
    // frame on one line.
    TraceWriter::appendLine(values, nullptr, "odd \"name\"\n", nullptr, line);
    const nlohmann::json j = nlohmann::json::parse(line);
    EXPECT_EQ(j["scene"], "odd name");
    EXPECT_EQ(j["totalCoins"], 0) << "no store: 0";
    EXPECT_EQ(j["playerPositionY"].get<float>(), 1.0f / 3.0f);
    EXPECT_TRUE(j["gameXSpeed"].is_null());
    EXPECT_TRUE(j["fuelLeft"].is_null());
    // 15 shared values, the fuel, the scene and 3 totals make 20 keys: a missing value still keeps
    // its key.
    EXPECT_EQ(j.size(), 20u);
}

TEST_F(TraceWriterTest, AFileGetsOneLinePerFrameWithoutAGaugeInAnEmptyScene) {
    test::SceneFixture fixture;
    test::TempFolder folder;
    TraceWriter trace;
    ASSERT_TRUE(trace.open(folder.path() / "t.jsonl"));
    for (int i = 0; i < 3; ++i) {
        fixture.step();
        trace.writeFrame(fixture.engine().scene(), nullptr);
    }
    // Closed before reading, so that buffered lines have reached the file, and the result tells
    // whether writing succeeded.
    ASSERT_TRUE(trace.close());
    std::ifstream in(folder.path() / "t.jsonl");
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        EXPECT_TRUE(nlohmann::json::parse(line)["fuelLeft"].is_null());
        ++lines;
    }
    EXPECT_EQ(lines, 3);
}

TEST_F(TraceWriterTest, TheFuelIsTheScenesGaugeEvenWhileItIsHiddenAndNullOnceItGoes) {
    test::SceneFixture fixture;
    test::TempFolder folder;
    SceneObject& gauge = fixture.object("Fuel Gauge");
    FuelMeter& meter = gauge.addComponent<FuelMeter>();
    meter.state = &fixture.state();
    meter.fuelLeft = 0.5f;
    gauge.setActive(false);
    TraceWriter trace;
    ASSERT_TRUE(trace.open(folder.path() / "t.jsonl"));
    trace.writeFrame(fixture.engine().scene(), nullptr);
    // The same writer carries on after the gauge is gone, so nothing it kept from the first line
    // may be used for the second.
    gauge.destroy();
    fixture.step();
    trace.writeFrame(fixture.engine().scene(), nullptr);
    ASSERT_TRUE(trace.close());

    std::ifstream in(folder.path() / "t.jsonl");
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(nlohmann::json::parse(first)["fuelLeft"].get<float>(), 0.5f);
    EXPECT_TRUE(nlohmann::json::parse(second)["fuelLeft"].is_null());
}

TEST_F(TraceWriterTest, AFileThatCannotBeCreatedIsAnError) {
    test::CapturingLog log;
    test::TempFolder folder;
    TraceWriter trace;
    // The parent folder was never made, and open must fail instead of creating it.
    EXPECT_FALSE(trace.open(folder.path() / "missing" / "t.jsonl"));
    EXPECT_FALSE(trace.isOpen());
    EXPECT_TRUE(log.has(LogLevel::Error, "Cannot write the trace '" + (folder.path() / "missing" / "t.jsonl").string() +
                                             "': No such file or directory"));
}

} // namespace
} // namespace jp
