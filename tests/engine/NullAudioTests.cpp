// The silent back-end keeps the latest plays, in order, and no more: a long headless run plays
// sounds without end.
#include "engine/AudioClip.h"
#include "engine/NullAudio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Quillfen::Engine;

TEST(NullAudio, KeepsTheLatestPlaysOldestFirst) {
    NullAudio audio;
    const auto click = std::make_shared<AudioClip>("Audios/Click");
    const auto right = std::make_shared<AudioClip>("Audios/Right");
    audio.PlayMusic(std::make_shared<AudioClip>("Audios/Bgm"), 0.5f, true);
    const std::size_t plays = NullAudio::kKeptPlays + 10;
    for (std::size_t i = 0; i < plays; ++i) audio.PlayOneShot(i % 2 ? right : click, static_cast<float>(i));
    const auto kept = audio.Plays();
    ASSERT_EQ(kept.size(), NullAudio::kKeptPlays);
    EXPECT_EQ(kept.front().volume, static_cast<float>(plays - NullAudio::kKeptPlays));   // the music went first
    EXPECT_EQ(kept.back().volume, static_cast<float>(plays - 1));
    for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i].volume, kept[i - 1].volume + 1) << i;
    EXPECT_EQ(kept.back().path, "Audios/Right");
    EXPECT_EQ(audio.PlayCount(AudioChannel::Sound, "Audios/Click"), NullAudio::kKeptPlays / 2);
    EXPECT_EQ(audio.PlayCount(AudioChannel::Music, "Audios/Bgm"), 0u);
    EXPECT_EQ(audio.MusicPath(), "Audios/Bgm");
}
