/*
 * Checks how AnalyticsRecorder::flush copes with sinks that interfere while it walks them: by
 * adding or removing sinks, by flushing again or by throwing. The scripted sinks append their
 * names to one journal owned by the fixture, so the journal shows which sinks were reached and in
 * what order. Tests clear it between flushes to look at one walk at a time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/analytics/AnalyticsRecorder.h"
#include "engine/analytics/AnalyticsSink.h"

using namespace engine;

namespace {

// Writes its name into a shared journal when flushed, then runs whatever the test gave it.
class ScriptedSink : public AnalyticsSink {
public:
    ScriptedSink(std::string name, std::vector<std::string>& journal) : name_(std::move(name)), journal_(journal) {}
    void write(const AnalyticsEvent&) override {}
    void flush() override {
        journal_.push_back(name_);
        // The name is already in the journal here, so a sink that throws or flushes again still
        // shows up as reached.
        if (onFlush) onFlush();
    }
    std::function<void()> onFlush;

private:
    std::string name_;
    std::vector<std::string>& journal_;
};

struct FlushFixture : ::testing::Test {
    std::shared_ptr<ScriptedSink> sink(const std::string& name) {
        return recorder.addSink(std::make_shared<ScriptedSink>(name, journal));
    }
    AnalyticsRecorder recorder;
    std::vector<std::string> journal;
};

TEST_F(FlushFixture, SinksAddedOrRemovedDuringAFlushTakeEffectFromTheNextFlush) {
    auto a = sink("a");
    auto b = sink("b");
    auto c = sink("c");
    // a removes b and adds d: this flush still reaches b (it was a sink when the flush began), not d.
    std::shared_ptr<ScriptedSink> d;
    a->onFlush = [&] {
        recorder.removeSink(b.get());
        d = recorder.addSink(std::make_shared<ScriptedSink>("d", journal));
        a->onFlush = nullptr;
    };
    recorder.flush();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c"}));
    journal.clear();
    recorder.flush();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "c", "d"}));
}

TEST_F(FlushFixture, AFlushFromInsideAFlushReachesEverySinkAndTheOuterWalkGoesOn) {
    auto a = sink("a");
    auto b = sink("b");
    bool nested = false;
    a->onFlush = [&] {
        // Without this guard the nested flush would reach a again and recurse without end. The
        // journal reads outer a, nested a, nested b, outer b.
        if (nested) return;
        nested = true;
        recorder.flush();
    };
    recorder.flush();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "a", "b", "b"}));
    journal.clear();
    recorder.flush();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
}

TEST_F(FlushFixture, ARemovedSinkIsReleasedOnceTheFlushIsOver) {
    auto a = sink("a");
    std::weak_ptr<ScriptedSink> gone = a;
    a->onFlush = [&] { recorder.removeSink(a.get()); };
    recorder.flush();
    // This drops the test's own reference, so the weak pointer expires only if the recorder holds
    // none either.
    a.reset();
    EXPECT_TRUE(gone.expired());  // the recorder keeps no copy of its sinks between flushes
}

TEST_F(FlushFixture, ASinkThatThrowsLeavesTheRecorderReadyForTheNextFlush) {
    auto a = sink("a");
    auto b = sink("b");
    a->onFlush = [&] { throw std::runtime_error("disk full"); };
    EXPECT_THROW(recorder.flush(), std::runtime_error);
    a->onFlush = nullptr;
    // Discards what the aborted walk wrote, so the next check sees one complete flush.
    journal.clear();
    recorder.flush();
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b"}));
    std::weak_ptr<ScriptedSink> gone = a;
    recorder.removeSink(a.get());
    a.reset();
    EXPECT_TRUE(gone.expired());
}

}  // namespace
