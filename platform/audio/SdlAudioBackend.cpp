/*
 * Plays the sources' voices through SDL, with work split over two threads. Mix runs on its
 * caller's thread: it finds the decoded samples of each voice, builds a new list and swaps it in
 * under mutex_. SDL's audio thread enters through Callback into Render, which takes the same lock,
 * adds the voices up and moves their play heads. decoded_ has no lock of its own, so Mix must be
 * called from one thread at a time.
 */
#include "SdlAudioBackend.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "AudioSource.h"
#include "platform/engine/Log.h"
#include "platform/resources/Resources.h"

namespace engine {

namespace {

void Callback(void* user, Uint8* stream, int len) {
    // SDL gives the length in bytes; a stereo float frame takes 8, so 8192 bytes are 1024 frames.
    static_cast<SdlAudioBackend*>(user)->Render(reinterpret_cast<float*>(stream),
                                                len / static_cast<int>(2 * sizeof(float)));
}

// How far the model's play head may drift from ours before ours follows it, in seconds.
constexpr double kResync = 0.15;

}  // namespace

SdlAudioBackend::SdlAudioBackend() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Sound: no audio (") + SDL_GetError() + "); the game plays silently");
        return;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = rate_;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    want.userdata = this;
    // The last 0 allows no changes to the wanted format, so SDL converts if the device differs and
    // rate_ stays true for Render.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        Log::Info(std::string("Sound: no audio device (") + SDL_GetError() + "); the game plays silently");
        return;
    }
    // SDL opens a device paused; the callback delivers sound only after this.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioBackend::~SdlAudioBackend() {
    // Closing the device ends the callbacks, which use this object, before its members are
    // destroyed.
    if (device_) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::shared_ptr<const SdlAudioBackend::Samples> SdlAudioBackend::SamplesOf(const std::string& name) {
    if (auto it = decoded_.find(name); it != decoded_.end()) return it->second;
    std::shared_ptr<const Samples> out;
    if (auto media = Resources::LoadMedia(name)) {
        SDL_AudioSpec spec;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        // SDL reads these bytes in place, so media must stay alive until the WAV is loaded. The 1
        // passed below makes SDL close the stream.
        SDL_RWops* rw = SDL_RWFromConstMem(media->bytes.data(), static_cast<int>(media->bytes.size()));
        if (rw && SDL_LoadWAV_RW(rw, 1, &spec, &buf, &len)) {
            SDL_AudioCVT cvt;
            if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 2, rate_) >= 0) {
                // The conversion works in place, so the buffer needs room for the largest stage:
                // 16-bit mono to float stereo alone grows the data four times.
                std::vector<Uint8> work(static_cast<std::size_t>(len) * std::max(1, cvt.len_mult));
                std::memcpy(work.data(), buf, len);
                cvt.buf = work.data();
                cvt.len = static_cast<int>(len);
                if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
                    int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(len);
                    auto s = std::make_shared<Samples>();
                    s->stereo.resize(static_cast<std::size_t>(bytes) / sizeof(float));
                    std::memcpy(s->stereo.data(), work.data(), s->stereo.size() * sizeof(float));
                    out = std::move(s);
                }
            }
            SDL_FreeWAV(buf);
        } else {
            Log::Warning("Sound " + name + " could not be decoded: " + SDL_GetError());
        }
    }
    decoded_[name] = out;  // a failure is remembered too, so it is reported once
    return out;
}

void SdlAudioBackend::Mix(const std::vector<const AudioSource*>& playing) {
    // Built before the lock is taken, so that decoding a new sound does not hold up the audio
    // thread.
    std::vector<Voice> next;
    for (const AudioSource* s : playing) {
        auto add = [&](const AudioVoice& v, int slot) {
            if (!v.clip) return;
            auto samples = SamplesOf(v.clip->name());
            if (!samples || samples->stereo.empty()) return;
            Voice voice;
            voice.source = s, voice.slot = slot, voice.samples = samples;
            // Samples are stored at the output rate, so 0.5 s at 44100 Hz is frame 22050.
            voice.position = v.time * rate_;
            voice.volume = s->EffectiveVolume(v);
            voice.pitch = s->pitch();
            voice.loop = v.loop;
            next.push_back(std::move(voice));
        };
        if (s->mainVoice()) add(*s->mainVoice(), -1);
        for (std::size_t i = 0; i < s->oneShots().size(); ++i) add(s->oneShots()[i], static_cast<int>(i));
    }
    std::lock_guard lock(mutex_);
    for (Voice& v : next)
        for (const Voice& old : voices_)
            if (old.source == v.source && old.slot == v.slot && old.samples == v.samples) {
                double frames = static_cast<double>(v.samples->stereo.size() / 2);
                double drift = std::abs(old.position - v.position);
                // Around a loop the shorter way counts: in a 44100-frame clip, heads at 44000 and
                // 100 are 200 frames apart, not 43900. That is below the limit of 6615 frames, so
                // our head is kept.
                if (v.loop && frames > 0) drift = std::min(drift, frames - drift);
                if (drift < kResync * rate_) v.position = old.position;  // keep our smoother play head
                break;
            }
    // The source pointers kept here are only compared at the next Mix, not followed; the samples
    // stay alive through their shared pointers.
    voices_ = std::move(next);
}

std::size_t SdlAudioBackend::voiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

void SdlAudioBackend::Render(float* out, int frames) {
    std::fill(out, out + 2 * frames, 0.0f);
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_) {
        const auto& s = v.samples->stereo;
        const double total = static_cast<double>(s.size() / 2);
        // A silent voice does not move its head here; Mix sets it to the model's position once the
        // two are far enough apart.
        if (total <= 0 || v.volume <= 0) continue;
        for (int i = 0; i < frames; ++i) {
            if (v.position >= total) {
                // A finished one-time voice adds nothing more and stays in the list until a later
                // Mix replaces it.
                if (!v.loop) break;
                v.position = std::fmod(v.position, total);
            }
            // The fraction is dropped, not interpolated: position 10.5 reads frame 10, at indices
            // 20 and 21.
            std::size_t at = static_cast<std::size_t>(v.position) * 2;
            out[2 * i] += s[at] * v.volume;
            out[2 * i + 1] += s[at + 1] * v.volume;
            v.position += v.pitch;
        }
    }
    // Voices are summed without scaling, so loud mixes can pass full level and are cut to the
    // range here.
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace engine
