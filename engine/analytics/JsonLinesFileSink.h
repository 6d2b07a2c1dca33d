#pragma once
// Appends every event as one JSON line to "<folder>/<client>.jsonl", one file per client. The folder is
// created when first needed. A write that fails is dropped: the sink logs the first failure once, never
// throws, and keeps trying with later events (the folder may come back).
#include <string>

#include "engine/analytics/AnalyticsSink.h"

namespace engine {

class JsonLinesFileSink : public AnalyticsSink {
public:
    // Folder of the files; empty: the "analytics" folder of the current world's data directory, looked
    // up at each write (so one sink serves whichever world is running).
    explicit JsonLinesFileSink(std::string folder = {});

    void write(const AnalyticsEvent& event) override;

    // Path of a client's file under the sink's folder (empty when there is no folder to write to).
    std::string filePath(const std::string& client) const;
    bool failureReported() const { return failureReported_; }
    int failedWrites() const { return failedWrites_; }

    static constexpr const char* kFolderName = "analytics";

private:
    std::string folder() const;
    void reportFailure(const std::string& path, const std::string& reason);

    std::string folder_;
    bool failureReported_ = false;
    int failedWrites_ = 0;
};

}  // namespace engine
