// An engine for scenario tests: no decoding, lengths and failures set per
// file, positions that follow the clock in use (the virtual one under tests).
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/mm/engine.h"

namespace orv::testing {

enum class ScriptedStep { Open, TimeFormat, Length, Play, Pause };

class ScriptedEngine : public mm::Engine {
public:
    struct Played {  // what a stream shows to tests
        std::string native;
        mm::Gain gain;
        mm::Mode mode = mm::Mode::Stopped;
        MCIERROR fault = 0;
    };

    void set_length(const std::string& native, DWORD ms) { scripts_[native].length = ms; }
    void set_overrun(const std::string& native, DWORD ms) { scripts_[native].overrun = ms; }
    void set_default_length(DWORD ms) { default_length_ = ms; }
    void fail(const std::string& native, ScriptedStep step, MCIERROR code) { scripts_[native].failures[step] = code; }
    void set_capabilities(mm::Capabilities c) { capabilities_ = c; }
    // The output of every open stream fails now with `code`.
    void lose_outputs(MCIERROR code);
    void reset();

    const std::vector<std::string>& opened() const { return opened_; }
    std::vector<Played> open_streams() const;

    MCIERROR open(const mm::OpenRequest& request, std::unique_ptr<mm::Stream>& out) override;
    mm::Capabilities capabilities() override { return capabilities_; }
    // Called on the thread that makes the engine ready: noted, in order, as
    // "prepare wave", "prepare midi", "prepare video" and "release".
    void prepare(const mm::UpcomingFile& file) override;
    void release_prepared() override;
    std::vector<std::string> preparations() const;

    struct Script {
        std::optional<DWORD> length;
        DWORD overrun = 0;  // played on past the length reported
        std::map<ScriptedStep, MCIERROR> failures;
        MCIERROR failure(ScriptedStep s) const {
            auto it = failures.find(s);
            return it == failures.end() ? 0 : it->second;
        }
    };

private:
    std::map<std::string, Script> scripts_;
    DWORD default_length_ = 10000;
    mm::Capabilities capabilities_{true, true, true};
    std::vector<std::string> opened_;
    std::vector<std::weak_ptr<Played>> streams_;
    mutable std::mutex preparations_lock_;
    std::vector<std::string> preparations_;
};

ScriptedEngine& scripted_engine();

}  // namespace orv::testing
