// A loaded sound, named by its resource path ("Audios/Click"). Back-ends derive from it to keep
// their decoded data; the game only holds it and hands it back to an AudioSource.
#pragma once

#include <string>
#include <utility>

namespace Quillfen::Engine {

class AudioClip {
public:
    explicit AudioClip(std::string path) : _path(std::move(path)) {}
    virtual ~AudioClip() = default;
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& Path() const { return _path; }

private:
    std::string _path;
};

} // namespace Quillfen::Engine
