#include "platform/modules/gst/gst_stream.h"

#include <fcntl.h>
#include <gst/gst.h>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

#include "platform/fs/regular_file.h"
#include "platform/modules/gst/audio_sink.h"
#include "platform/modules/gst/avi_index_mask.h"
#include "platform/modules/gst/decoder_threads.h"
#include "platform/modules/gst/dib_bridge.h"
#include "platform/modules/gst/first_buffer.h"
#include "platform/modules/gst/held_sound.h"
#include "platform/modules/gst/midi_stream.h"
#include "platform/modules/gst/pipeline_states.h"
#include "platform/modules/gst/stream_properties.h"
#include "platform/modules/gst/video_output.h"
#include "platform/modules/gst/wave_pipeline.h"

namespace orv::mm {
namespace {

constexpr GstClockTime kPrerollWait = 10 * GST_SECOND;
constexpr GstClockTime kDurationWait = 1 * GST_SECOND;
// How long a seek is waited for: taken within kStateWait, else the pipeline
// has stalled, and done within the rest, else it goes on after the call and
// the position is its point until it is done.
constexpr std::chrono::milliseconds kSeekWait{300};
// A seek taken and still not done this long after has stalled its pipeline.
constexpr std::chrono::milliseconds kSeekStall{2000};
// The change to the paused state that starts a preroll makes the pipeline's
// own elements; the output is open by then and waits on nothing yet.
constexpr std::chrono::milliseconds kPrerollChangeWait{2000};
// How often a preroll looks whether the output has taken its stream.
constexpr GstClockTime kPrerollStep = 50 * GST_MSECOND;
// How far short of its length a stream may end and still count as played through.
constexpr DWORD kEndSlack = 250;
// playbin's "flags": render video, render audio.
constexpr guint kPlayVideo = 0x1, kPlayAudio = 0x2;

std::string base_name(const std::string& path) {
    size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool is_missing_decoder(const GError* e) {
    return g_error_matches(e, GST_CORE_ERROR, GST_CORE_ERROR_MISSING_PLUGIN) ||
           g_error_matches(e, GST_STREAM_ERROR, GST_STREAM_ERROR_CODEC_NOT_FOUND);
}

bool wanted(GstMessage* m) {
    switch (GST_MESSAGE_TYPE(m)) {
        case GST_MESSAGE_APPLICATION:
            return is_held_sound_news(m);
        case GST_MESSAGE_EOS: case GST_MESSAGE_ERROR: case GST_MESSAGE_ASYNC_DONE:
        case GST_MESSAGE_CLOCK_LOST: case GST_MESSAGE_DURATION_CHANGED:
            return true;
        case GST_MESSAGE_ELEMENT:  // a plugin the file needs is not installed
            return gst_message_has_name(m, "missing-plugin");
        default:
            return false;
    }
}

// Only the messages that the device reads are kept on the bus; a dropped
// message is the handler's to release.
GstBusSyncReply keep_wanted(GstBus*, GstMessage* m, gpointer) {
    if (wanted(m)) return GST_BUS_PASS;
    gst_message_unref(m);
    return GST_BUS_DROP;
}

class GstStream : public PrerolledStream {
public:
    GstStream(GstElement* pipeline, GstElement* audio_sink, std::shared_ptr<ChannelGain> gain)
        : pipeline_(pipeline), audio_sink_(audio_sink), gain_(std::move(gain)),
          bus_(gst_element_get_bus(pipeline)), states_(pipeline) {
        gst_bus_set_sync_handler(bus_, keep_wanted, nullptr, nullptr);
    }
    // The pipeline's release (states_) goes first, then the video output.
    ~GstStream() override { gst_object_unref(bus_); }

    // The file that the pipeline's own source opens by name, at each start:
    // also after the end, to be played again.
    void keep_file(fs::UniqueFd fd) { file_ = std::move(fd); }

    void attach_video(std::unique_ptr<VideoOutput> v) {
        video_ = std::move(v);
        g_object_set(pipeline_, "video-sink", video_->sink(), nullptr);
    }

    // Until the first play the sound waits before the output (held_sound.h).
    void hold_sound_until_play() { sound_held_ = std::make_unique<HeldSound>(audio_sink_); }

    MCIERROR preroll(std::optional<DWORD> exact_length) {
        watch_first_buffers();
        const std::optional<GstStateChangeReturn> r = states_.change(GST_STATE_PAUSED, kPrerollChangeWait);
        if (!r) return MCIERR_HARDWARE;
        if (*r == GST_STATE_CHANGE_FAILURE) return failure_after_state_change();
        if (MCIERROR e = wait_for_preroll()) return e;
        if (sound_held_) {
            if (MCIERROR e = wait_for_held_sound()) return e;
        }
        if (some_stream_starved()) return MCIERR_INVALID_FILE;
        std::optional<DWORD> length = exact_length ? exact_length : query_length();
        if (!length) return MCIERR_INVALID_FILE;  // a stream of unknown length is not one we can play
        length_ = *length;
        return 0;
    }

    bool failed() override {
        GstMessage* m = gst_bus_pop_filtered(bus_, GST_MESSAGE_ERROR);
        if (m) gst_message_unref(m);
        return m != nullptr || states_.stalled();
    }
    void open_for(const OpenRequest& request) override {
        gain_->set(request.gain);
        if (video_) video_->ready(base_name(request.element));
    }

    MCIERROR set_time_format(DWORD format) override {
        return format == MCI_FORMAT_MILLISECONDS ? 0 : MCIERR_BAD_TIME_FORMAT;
    }
    MCIERROR length(DWORD& ms) override {
        ms = length_;
        return 0;
    }
    MCIERROR position(DWORD& ms) override {
        poll();
        if (!ended_ && played_ && !held_ && !seeking_) read_position();
        ms = std::min(last_position_, length_);
        return 0;
    }
    Mode mode() override {
        poll();
        return mode_;
    }
    MCIERROR fault() override {
        poll();
        return output_lost_ ? MCIERR_HARDWARE : 0;
    }
    MCIERROR play() override {
        poll();
        if (ended_) return fault();
        if (sound_held_ && !std::exchange(sound_held_, nullptr)->release(kOutputWait)) {
            lose_output();  // the output did not take its stream
            return MCIERR_HARDWARE;
        }
        if (change_state(GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) return MCIERR_HARDWARE;
        if (video_) video_->show();
        mode_ = Mode::Playing;
        played_ = true;
        held_ = false;
        return 0;
    }
    MCIERROR pause() override {
        poll();
        if (mode_ != Mode::Playing) return fault();
        change_state(GST_STATE_PAUSED);
        if (output_lost_) return fault();
        mode_ = Mode::Paused;
        return 0;
    }
    MCIERROR stop() override {
        poll();
        if (mode_ != Mode::Stopped) change_state(GST_STATE_PAUSED);
        mode_ = Mode::Stopped;
        return fault();
    }
    // A flushing seek, sent on the pipeline's thread and waited for (bounded)
    // so that the position is the new one at once: sound from exactly there,
    // video from the key frame at or before it.
    MCIERROR seek(DWORD ms) override {
        poll();
        if (states_.stalled()) return MCIERR_HARDWARE;  // it can no longer be moved
        if (ms >= length_) {
            if (!ended_) end_at(length_);
            last_position_ = length_;
            return 0;
        }
        if (ended_) {
            if (MCIERROR e = revive()) return e;
        }
        const GstSeekFlags flags = GstSeekFlags(
            GST_SEEK_FLAG_FLUSH | (video_ ? GST_SEEK_FLAG_KEY_UNIT | GST_SEEK_FLAG_SNAP_BEFORE : GST_SEEK_FLAG_ACCURATE));
        const auto sent = std::chrono::steady_clock::now();
        const std::optional<bool> taken = states_.seek(flags, gint64(ms) * GST_MSECOND);
        if (!taken) {
            lose_output();
            return fault();
        }
        if (!*taken) return MCIERR_UNSUPPORTED_FUNCTION;  // a stream that cannot be moved within
        played_ = true;
        held_ = mode_ != Mode::Playing;
        last_position_ = ms;
        seeking_ = sent + kSeekStall;
        wait_for_seek(sent + kSeekWait);
        return 0;
    }
    void set_gain(Gain g) override { gain_->set(g); }

private:
    bool from_audio_sink(GstMessage* m) const {
        return GST_MESSAGE_SRC(m) == GST_OBJECT(audio_sink_) ||
               gst_object_has_as_ancestor(GST_MESSAGE_SRC(m), GST_OBJECT(audio_sink_));
    }

    MCIERROR error_code(GstMessage* m) const {
        GError* e = nullptr;
        gst_message_parse_error(m, &e, nullptr);
        MCIERROR code = MCIERR_INVALID_FILE;
        if (from_audio_sink(m))
            code = MCIERR_HARDWARE;
        else if (is_missing_decoder(e))
            code = MCIERR_ORV_NO_DECODER;
        else if (g_error_matches(e, GST_RESOURCE_ERROR, GST_RESOURCE_ERROR_NOT_FOUND))
            code = MCIERR_FILE_NOT_FOUND;
        else if (e && e->domain == GST_RESOURCE_ERROR)
            code = MCIERR_FILE_READ;
        else if (e && e->domain == GST_CORE_ERROR)
            code = MCIERR_DRIVER;
        g_error_free(e);
        return code;
    }

    MCIERROR failure_after_state_change() {
        GstMessage* m = gst_bus_pop_filtered(bus_, GST_MESSAGE_ERROR);
        MCIERROR code = m ? error_code(m) : MCIERR_HARDWARE;
        if (m) gst_message_unref(m);
        return code;
    }

    // The next message of `types` before `deadline`, or nullptr.
    GstMessage* next_message(GstClockTime deadline, GstMessageType types) {
        const GstClockTime now = gst_util_get_timestamp();
        return now < deadline ? gst_bus_timed_pop_filtered(bus_, deadline - now, types) : nullptr;
    }

    bool is_pipeline_done(GstMessage* m) const {
        return GST_MESSAGE_TYPE(m) == GST_MESSAGE_ASYNC_DONE && GST_MESSAGE_SRC(m) == GST_OBJECT(pipeline_);
    }

    // Whether the output has been given its stream's format: from then on it
    // opens its stream on the server, and a stalled server holds it there.
    bool output_has_format() const {
        GstPad* pad = gst_element_get_static_pad(audio_sink_, "sink");
        GstPad* peer = pad ? gst_pad_get_peer(pad) : nullptr;
        const bool given = peer && gst_pad_has_current_caps(peer);
        if (peer) gst_object_unref(peer);
        if (pad) gst_object_unref(pad);
        return given;
    }

    bool output_prerolled() const {
        return gst_element_get_state(audio_sink_, nullptr, nullptr, 0) == GST_STATE_CHANGE_SUCCESS;
    }

    // A preroll's watch on the output: once the output has its stream's
    // format, it has kOutputWait to take the stream.
    struct OutputWatch {
        GstClockTime deadline = GST_CLOCK_TIME_NONE;
        bool done = false;
    };

    // Whether the output has stalled, by `now`.
    bool output_stalled(OutputWatch& w, GstClockTime now) const {
        if (w.done) return false;
        if (w.deadline == GST_CLOCK_TIME_NONE && output_has_format())
            w.deadline = now + std::chrono::nanoseconds(kOutputWait).count();
        if (now < w.deadline) return false;
        w.done = true;
        return !output_prerolled();
    }

    // The preroll; an output that stalls stalls the pipeline with it.
    MCIERROR wait_for_preroll() {
        const GstClockTime deadline = gst_util_get_timestamp() + kPrerollWait;
        OutputWatch output;
        const auto types = GstMessageType(GST_MESSAGE_ASYNC_DONE | GST_MESSAGE_ERROR | GST_MESSAGE_ELEMENT);
        for (;;) {
            const GstClockTime now = gst_util_get_timestamp();
            if (output_stalled(output, now)) {
                states_.give_up();
                return MCIERR_HARDWARE;
            }
            const GstClockTime look = output.done ? deadline : std::min({deadline, output.deadline, now + kPrerollStep});
            GstMessage* m = next_message(look, types);
            if (!m) {
                if (gst_util_get_timestamp() >= deadline) break;
                continue;
            }
            MCIERROR code = 0;
            if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR)
                code = error_code(m);
            else if (GST_MESSAGE_TYPE(m) == GST_MESSAGE_ELEMENT)
                code = MCIERR_ORV_NO_DECODER;  // only missing-plugin messages pass the filter
            const bool done = code || is_pipeline_done(m);
            gst_message_unref(m);
            if (done) return code;
        }
        return MCIERR_DEVICE_NOT_READY;
    }

    // Waits for the seek taken until `deadline`, then takes what came
    // meanwhile: its end, an error or the stream's end.
    void wait_for_seek(std::chrono::steady_clock::time_point deadline) {
        const auto left = deadline - std::chrono::steady_clock::now();
        if (left.count() > 0)
            gst_element_get_state(pipeline_, nullptr, nullptr, std::chrono::nanoseconds(left).count());
        poll();
    }

    // A seek is done once the pipeline's state no longer changes; one that
    // is not done by its time has stalled the pipeline.
    void watch_seek() {
        if (gst_element_get_state(pipeline_, nullptr, nullptr, 0) != GST_STATE_CHANGE_ASYNC) {
            seeking_.reset();
            finish_seek();
        } else if (std::chrono::steady_clock::now() >= *seeking_) {
            states_.give_up();
            lose_output();
        }
    }

    // The position where the seek went: the picture's for a video, else the
    // stream's, else its point.
    void finish_seek() {
        const gint64 picture = video_ ? picture_position() : -1;
        if (picture >= 0)
            last_position_ = DWORD(picture / GST_MSECOND);
        else
            read_position();
    }

    // A stream that has ended is prerolled again, stopped, to be moved.
    MCIERROR revive() {
        if (output_lost_) return MCIERR_HARDWARE;
        ended_ = false;
        if (change_state(GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE) {
            if (output_lost_) return fault();
            end_at(last_position_);
            return failure_after_state_change();
        }
        if (MCIERROR e = wait_for_preroll()) {
            end_at(last_position_);
            output_lost_ = states_.stalled();
            return e;
        }
        return 0;
    }

    // The held sound's arrival at the output, within the preroll's bound; a
    // file without sound has none to wait for.
    MCIERROR wait_for_held_sound() {
        const GstClockTime deadline = gst_util_get_timestamp() + kPrerollWait;
        while (sound_held_->fed() && sound_held_->reached() == HeldSound::Reached::Nothing) {
            GstMessage* m = next_message(deadline, GstMessageType(GST_MESSAGE_APPLICATION | GST_MESSAGE_ERROR));
            if (!m) return MCIERR_DEVICE_NOT_READY;
            const MCIERROR code = GST_MESSAGE_TYPE(m) == GST_MESSAGE_ERROR ? error_code(m) : 0;
            gst_message_unref(m);
            if (code) return code;
        }
        return 0;
    }

    void watch_first_buffers() {
        if (!sound_held_) watches_.push_back(std::make_unique<FirstBufferWatch>(audio_sink_));
        if (video_) watches_.push_back(std::make_unique<FirstBufferWatch>(video_->sink()));
    }

    // A sink prerolls on the end of its stream too: a stream that ended
    // before its first buffer would play nothing.
    bool some_stream_starved() const {
        if (sound_held_ && sound_held_->fed() && sound_held_->reached() == HeldSound::Reached::End) return true;  // ended before it began
        return std::any_of(watches_.begin(), watches_.end(), [](const auto& w) { return w->starved(); });
    }

    std::optional<DWORD> query_length() {
        const GstClockTime deadline = gst_util_get_timestamp() + kDurationWait;
        gint64 duration = 0;
        while (!gst_element_query_duration(pipeline_, GST_FORMAT_TIME, &duration) || duration < 0) {
            GstClockTime now = gst_util_get_timestamp();
            if (now >= deadline) return std::nullopt;
            GstMessage* m = gst_bus_timed_pop_filtered(bus_, deadline - now, GST_MESSAGE_DURATION_CHANGED);
            if (!m) return std::nullopt;
            gst_message_unref(m);
        }
        return DWORD(duration / GST_MSECOND);
    }

    // Where the picture shown lies in the stream; -1 when none is. After a
    // seek the sound may tell the point asked for rather than the key frame.
    gint64 picture_position() const {
        GstSample* sample = nullptr;
        g_object_get(video_->sink(), "last-sample", &sample, nullptr);
        if (!sample) return -1;
        const GstBuffer* buffer = gst_sample_get_buffer(sample);
        const GstSegment* segment = gst_sample_get_segment(sample);
        const guint64 at = buffer && segment && GST_BUFFER_PTS_IS_VALID(buffer)
                               ? gst_segment_to_stream_time(segment, GST_FORMAT_TIME, GST_BUFFER_PTS(buffer))
                               : GST_CLOCK_TIME_NONE;
        gst_sample_unref(sample);
        return at == GST_CLOCK_TIME_NONE ? -1 : gint64(at);
    }

    bool read_position() {
        gint64 at = 0;
        if (!gst_element_query_position(pipeline_, GST_FORMAT_TIME, &at) || at < 0) return false;
        last_position_ = DWORD(at / GST_MSECOND);
        return true;
    }

    // The item ends where it got to: at its length when the stream ran to
    // its end, else (an error, or a file cut short under it) where it stopped.
    // The output goes at once: no stream of an idle player stays open on the
    // sound server, and a failed server's connection, shared with the devices
    // opened next, would fail them while it is held.
    void end(bool end_of_stream) {
        if (ended_) return;
        // A stalled pipeline may hold the lock a position query takes.
        const bool known = played_ && !states_.stalled() && read_position();
        if (end_of_stream && (!known || last_position_ + kEndSlack >= length_)) last_position_ = length_;
        end_at(last_position_);
    }

    void end_at(DWORD ms) {
        last_position_ = ms;
        seeking_.reset();
        ended_ = true;
        mode_ = Mode::Stopped;
        states_.change(GST_STATE_NULL);
    }

    // The change's result. One that the output holds past kStateWait loses
    // the output: the item ends where it was, and the pipeline is left to it.
    GstStateChangeReturn change_state(GstState state) {
        if (std::optional<GstStateChangeReturn> r = states_.change(state)) return *r;
        lose_output();
        return GST_STATE_CHANGE_FAILURE;
    }

    // An output that fails while playing ends the item where it stopped.
    void lose_output() {
        end(false);
        output_lost_ = true;
    }

    void handle(GstMessage* m) {
        switch (GST_MESSAGE_TYPE(m)) {
            case GST_MESSAGE_EOS: end(true); break;
            case GST_MESSAGE_ERROR: from_audio_sink(m) ? lose_output() : end(false); break;
            case GST_MESSAGE_CLOCK_LOST:
                if (mode_ == Mode::Playing && change_state(GST_STATE_PAUSED) != GST_STATE_CHANGE_FAILURE)
                    change_state(GST_STATE_PLAYING);
                break;
            default:
                break;
        }
    }

    void poll() {
        while (GstMessage* m = gst_bus_pop(bus_)) {
            handle(m);
            gst_message_unref(m);
        }
        if (seeking_) watch_seek();
    }

    GstElement* pipeline_;
    GstElement* audio_sink_;  // owned by the pipeline
    std::shared_ptr<ChannelGain> gain_;
    GstBus* bus_;
    std::unique_ptr<VideoOutput> video_;
    fs::UniqueFd file_;
    std::vector<std::unique_ptr<FirstBufferWatch>> watches_;  // one per sink, from the preroll on
    std::unique_ptr<HeldSound> sound_held_;  // until the first play of a stream made ahead
    PipelineStates states_;  // released first
    DWORD length_ = 0;  // known once prerolled
    DWORD last_position_ = 0;
    Mode mode_ = Mode::Stopped;
    bool ended_ = false;
    bool played_ = false;  // until the first play or seek the position is the start
    bool held_ = false;    // paused or stopped since a seek: the position is where it went
    // While a seek taken is not done: when it counts as stalled. The
    // position is its point until then.
    std::optional<std::chrono::steady_clock::time_point> seeking_;
    bool output_lost_ = false;
};

// Wave data goes through our own pipeline, given only the sound.
MCIERROR open_wave_stream(const OpenRequest& request, const FormatCheck& format, std::unique_ptr<Stream>& out) {
    auto gain = std::make_shared<ChannelGain>();
    gain->set(request.gain);
    GstElement* audio_sink = make_audio_sink(gain, kMusicRole);
    if (!audio_sink) return MCIERR_HARDWARE;
    GstElement* pipeline = make_wave_pipeline(request.fd, *format.wave, audio_sink);
    if (!pipeline) return MCIERR_CANNOT_LOAD_DRIVER;
    return open_pipeline_stream(pipeline, audio_sink, std::move(gain), format.exact_length_ms, out);
}

}  // namespace

MCIERROR open_pipeline_stream(GstElement* pipeline, GstElement* audio_sink, std::shared_ptr<ChannelGain> gain,
                              std::optional<DWORD> exact_length, std::unique_ptr<Stream>& out) {
    auto stream = std::make_unique<GstStream>(pipeline, audio_sink, std::move(gain));
    if (MCIERROR e = stream->preroll(exact_length)) return e;
    out = std::move(stream);
    return 0;
}

namespace {

// A playbin on the file: its sound, and for a video its picture, whose
// window is not yet made. A stream to be played later holds its sound.
MCIERROR open_playbin_stream(const OpenRequest& request, const FormatCheck& format, bool later,
                             std::unique_ptr<GstStream>& out) {
    const std::optional<DWORD> exact_length = format.exact_length_ms;
    // The file that was checked, so that the decoder reads that same file.
    fs::UniqueFd file(fcntl(request.fd, F_DUPFD_CLOEXEC, 0));
    if (!file) return MCIERR_FILE_READ;
    GstElement* pipeline = gst_element_factory_make("playbin", nullptr);
    if (!pipeline) return MCIERR_CANNOT_LOAD_DRIVER;
    gst_object_ref_sink(pipeline);

    auto gain = std::make_shared<ChannelGain>();
    gain->set(request.gain);
    const bool video = request.kind == DeviceKind::Video;
    GstElement* audio_sink = make_audio_sink(gain, video ? kVideoRole : kMusicRole);
    if (!audio_sink) {
        gst_object_unref(pipeline);
        return MCIERR_HARDWARE;
    }
    gchar* uri = gst_filename_to_uri(fs::path_of_descriptor(file.get()).c_str(), nullptr);
    g_object_set(pipeline, "uri", uri, "audio-sink", audio_sink, "flags", video ? kPlayVideo | kPlayAudio : kPlayAudio,
                 nullptr);
    g_free(uri);
    if (video) {
        bridge_dib_video(pipeline, request.fd);
        mask_misleading_avi_index(pipeline, request.fd);
    }
    bound_decoder_threads(pipeline);

    auto stream = std::make_unique<GstStream>(pipeline, audio_sink, gain);
    stream->keep_file(std::move(file));
    if (video) {
        GstStream* raw = stream.get();
        stream->attach_video(make_video_output([raw] { raw->stop(); }));
    }
    if (later) stream->hold_sound_until_play();
    if (MCIERROR e = stream->preroll(exact_length)) return e;
    out = std::move(stream);
    return 0;
}

}  // namespace

MCIERROR preroll_video_stream(const OpenRequest& request, const FormatCheck& format,
                              std::unique_ptr<PrerolledStream>& out) {
    std::unique_ptr<GstStream> stream;
    if (MCIERROR e = open_playbin_stream(request, format, true, stream)) return e;
    out = std::move(stream);
    return 0;
}

MCIERROR open_gst_stream(const OpenRequest& request, const FormatCheck& format, std::unique_ptr<Stream>& out) {
    if (format.wave) return open_wave_stream(request, format, out);
    if (request.kind == DeviceKind::Midi) return open_midi_stream(request, out);
    std::unique_ptr<GstStream> stream;
    if (MCIERROR e = open_playbin_stream(request, format, false, stream)) return e;
    stream->open_for(request);
    out = std::move(stream);
    return 0;
}

}  // namespace orv::mm
