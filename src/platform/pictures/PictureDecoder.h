#pragma once

#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/pictures/Bitmap.h"
#include "platform/pictures/ImageCodec.h"

namespace jp {

class RenderDevice;
class Sprite;

// Decodes the pictures a frame is about to upload on worker threads, while the drawing
// thread uploads the ones before them: the first frame of a window uploads some twenty
// pictures, and decoding them one after the other is most of its time. A picture to be
// uploaded reduced (PictureReduction) is reduced there too.
//
// Memory stays bounded: at most `ahead` pictures (or as many as start() allows) are
// decoding or decoded and waiting at once, each handed to its sprite (and freed by its
// upload) on the drawing thread. The drawing thread may ask in another order than the
// one given: a picture no worker has started is then left to it (the sprite decodes it
// as before), and one never asked for is dropped by finish(). Workers read only the
// files, never the sprites.
class PictureDecoder {
public:
    // Pictures decoding or decoded and waiting at once, at most.
    static constexpr size_t ahead = 2;

    // Workers for a machine of that many hardware threads (0: unknown): one thread is
    // the drawing thread's, and no more than `ahead` are of use. None on one core, where
    // pictures decode as they are drawn.
    static int workersFor(unsigned hardwareThreads);

    // How a worker decodes a file (ImageCodec::loadPng; tests count the calls).
    using Decode = bool (*)(const std::filesystem::path& file, Bitmap& out, std::string& error);

    // A picture to decode, and the texel size it is to be uploaded at
    // (Sprite::texelSizeFor()).
    struct Request {
        const Sprite* sprite;
        int texelSize = 1;
    };
    // Adds `sprite` to `requests`, or when it is there already keeps the finer of the two
    // texel sizes: a picture drawn twice in a frame is uploaded at the larger size.
    static void request(std::vector<Request>& requests, const Sprite* sprite, int texelSize);

    // Workers sized from this machine.
    PictureDecoder();
    explicit PictureDecoder(int workers, Decode decode = &ImageCodec::loadPng);
    PictureDecoder(const PictureDecoder&) = delete;
    PictureDecoder& operator=(const PictureDecoder&) = delete;
    ~PictureDecoder();

    int workers() const { return workers_; }

    // Starts decoding the pictures of `requests` (each sprite once, as request() lists
    // them; each must need decoding, and stay alive until finish()), in that order, at most `atOnce` of them decoding or
    // decoded and waiting at a time (at least one). Does nothing without workers or while
    // a start is unfinished. A start that may hold them all (a window's first frame,
    // decoded while its renderer is made, when nothing is drawn yet) passes their count.
    void start(const std::vector<Request>& requests, size_t atOnce = ahead);
    // Before `sprite` uploads to `device`: when it is one of those started, waits for its
    // decode and hands the pixels to it (Sprite::adoptPixels(), at the texel size asked
    // for), unless it no longer needs them there (another draw of the same picture
    // uploaded it first). Cheap when nothing was started.
    void deliver(const Sprite& sprite, const RenderDevice& device);
    // Stops the workers and frees every picture not delivered.
    void finish();

    // Pictures decoded so far by the workers and delivered (a figure for tests).
    size_t delivered() const { return delivered_; }

private:
    enum class State { Queued, Decoding, Ready, Done };
    struct Job {
        const Sprite* sprite;
        int texelSize;
        std::filesystem::path file;
        State state = State::Queued;
        bool decoded = false;
        Bitmap pixels;
    };

    void work();
    // The next queued job a worker may take now, or none (jobs_.size()).
    size_t nextJob() const;

    int workers_;
    Decode decode_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Job> jobs_;
    std::vector<std::thread> threads_;
    size_t inFlight_ = 0; // decoding, or decoded and not delivered
    size_t atOnce_ = ahead; // the most inFlight_ may reach
    bool stopping_ = false;
    bool active_ = false;
    size_t delivered_ = 0;
};

} // namespace jp
