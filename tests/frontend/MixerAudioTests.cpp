/*
 * Plays tones made in memory through MixerAudio on SDL's dummy driver, so no sound hardware is
 * needed, and reads back how many effects sound and at what volume. Each test of the main fixture
 * gets a freshly opened mixer, and the bytes from ToneWav serve as effects and music alike. The
 * expected volumes are the play volume times the channel's level times 128, or 0 while the channel
 * is muted. The last test opens the mixer itself, under a driver name SDL does not know.
 */
#include "frontend/MixerAudio.h"
#include "support/QuillfenTest.h"

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace Quillfen::Test {
namespace {

using Engine::AudioChannel;
using Frontend::MixerAudio;

// A mono 16-bit WAV of a short tone, written byte by byte.
std::string ToneWav(double seconds) {
    const std::uint32_t rate = 22050, samples = static_cast<std::uint32_t>(rate * seconds);
    std::string out;
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF)); };
    auto u16 = [&](std::uint16_t v) { out.push_back(static_cast<char>(v & 0xFF)); out.push_back(static_cast<char>(v >> 8)); };
    out += "RIFF";
    // The size leaves out the 8 bytes before "WAVE": 4 for that tag, 24 for the fmt chunk and 8
    // for the data header make 36. Two seconds are 44100 samples, so 88236.
    u32(36 + samples * 2);
    out += "WAVEfmt ";
    u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
    out += "data";
    u32(samples * 2);
    // Through int16_t first, since converting a negative double straight to an unsigned type is
    // undefined.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.1))));
    return out;
}

class MixerAudioTest : public QuillfenTest {
protected:
    void SetUp() override {
        // SDL reads the driver name when its audio starts, so this must come before Open.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        audio = MixerAudio::Open();
        ASSERT_NE(audio, nullptr);
    }
    std::shared_ptr<MixerAudio> audio;
};

TEST_F(MixerAudioTest, EffectsOverlapAndMusicLoops) {
    // Two seconds of tone outlast the calls below, so both effects still sound when counted.
    auto click = audio->LoadClip("Audios/Click", ToneWav(2));
    ASSERT_NE(click, nullptr);
    audio->PlayOneShot(click, 1);
    audio->PlayOneShot(click, 0.5f);
    EXPECT_EQ(audio->SoundsPlaying(), 2);
    audio->PlayMusic(click, 0.5f, true);
    EXPECT_TRUE(audio->MusicPlaying());
    EXPECT_EQ(audio->MusicVolume(), 64);
    audio->StopMusic();
    EXPECT_FALSE(audio->MusicPlaying());
}

TEST_F(MixerAudioTest, AMutedChannelPlaysOnSilentlyAndComesBackAtItsVolume) {
    auto music = audio->LoadClip("Audios/Bgm1", ToneWav(2));
    audio->PlayMusic(music, 0.5f, true);
    audio->SetMuted(AudioChannel::Music, true);
    EXPECT_TRUE(audio->Muted(AudioChannel::Music));
    EXPECT_TRUE(audio->MusicPlaying());
    EXPECT_EQ(audio->MusicVolume(), 0);
    audio->SetMuted(AudioChannel::Music, false);
    EXPECT_EQ(audio->MusicVolume(), 64);

    audio->SetMuted(AudioChannel::Sound, true);
    EXPECT_FALSE(audio->Muted(AudioChannel::Music));
    audio->PlayOneShot(music, 1);
    EXPECT_EQ(audio->SoundsPlaying(), 1);   // it sounds, at volume 0
}

TEST_F(MixerAudioTest, TheLevelScalesWhatPlaysNowAndLaterAndOutlastsAMute) {
    auto clip = audio->LoadClip("Audios/Bgm1", ToneWav(2));
    audio->PlayMusic(clip, 0.5f, true);
    audio->PlayOneShot(clip, 1);
    audio->SetLevel(AudioChannel::Music, 0.5f);
    audio->SetLevel(AudioChannel::Sound, 0.25f);
    EXPECT_EQ(audio->MusicVolume(), 32);
    EXPECT_EQ(audio->SoundVolume(0), 32);
    audio->PlayOneShot(clip, 0.5f);
    // Started after the level was set, and still scaled by it: 0.5 * 0.25 * 128 = 16.
    EXPECT_EQ(audio->SoundVolume(1), 16);
    audio->SetMuted(AudioChannel::Music, true);
    audio->SetMuted(AudioChannel::Music, false);
    EXPECT_EQ(audio->MusicVolume(), 32);
    audio->SetLevel(AudioChannel::Music, 7);   // clamped
    EXPECT_FLOAT_EQ(audio->Level(AudioChannel::Music), 1);
    EXPECT_EQ(audio->MusicVolume(), 64);
    audio->SetLevel(AudioChannel::Sound, 0);
    EXPECT_EQ(audio->SoundVolume(0), 0);
    EXPECT_EQ(audio->SoundsPlaying(), 2);   // silent, still playing
}

TEST_F(MixerAudioTest, BytesThatAreNoSoundMakeNoClip) {
    EXPECT_EQ(audio->LoadClip("Audios/Broken", "not a sound at all"), nullptr);
    EXPECT_EQ(audio->LoadClip("Audios/Empty", ""), nullptr);
}

class MixerAudioDeviceTest : public QuillfenTest {};

TEST_F(MixerAudioDeviceTest, WithoutASoundDeviceOpenSaysSoOnceAndGivesNothing) {
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EQ(MixerAudio::Open(), nullptr);
    // The environment belongs to the whole process, so later tests need the dummy driver back;
    // EXPECT above lets this run even on failure.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_EQ(log.Count("the game goes on silently"), 1);
}

} // namespace
} // namespace Quillfen::Test
