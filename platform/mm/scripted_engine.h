// An engine for scenario tests: no decoding, lengths and failures set per
// file, positions that follow the clock in use (the virtual one under tests).
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/mm/engine.h"

namespace orv::mm {

enum class ScriptedStep { Open, TimeFormat, Length, Play };

class ScriptedEngine : public Engine {
public:
    struct Played {  // what a stream shows to tests
        std::string native;
        Gain gain;
        Mode mode = Mode::Stopped;
    };

    void set_length(const std::string& native, DWORD ms) { scripts_[native].length = ms; }
    void set_overrun(const std::string& native, DWORD ms) { scripts_[native].overrun = ms; }
    void set_default_length(DWORD ms) { default_length_ = ms; }
    void fail(const std::string& native, ScriptedStep step, MCIERROR code) { scripts_[native].failures[step] = code; }
    void set_capabilities(Capabilities c) { capabilities_ = c; }
    void reset();

    const std::vector<std::string>& opened() const { return opened_; }
    std::vector<Played> open_streams() const;

    MCIERROR open(const OpenRequest& request, std::unique_ptr<Stream>& out) override;
    Capabilities capabilities() override { return capabilities_; }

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
    Capabilities capabilities_{true, true, true};
    std::vector<std::string> opened_;
    std::vector<std::weak_ptr<Played>> streams_;
};

ScriptedEngine& scripted_engine();

}  // namespace orv::mm
