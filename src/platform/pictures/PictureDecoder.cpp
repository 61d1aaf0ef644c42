/*
 * Decodes pictures on worker threads and passes the results to the drawing thread. start() queues
 * jobs, work() decodes and reduces them, deliver() takes a job's pixels, and finish() joins the
 * workers and empties the list. One mutex guards the job states and the in-flight count, and one
 * condition variable wakes both the workers and the drawing thread. start(), deliver() and
 * finish() belong on a single thread, since they use active_ without the lock.
 */
#include "platform/pictures/PictureDecoder.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/pictures/PictureReduction.h"
#include "platform/pictures/Sprite.h"

namespace jp {

int PictureDecoder::workersFor(unsigned hardwareThreads) {
    if (hardwareThreads <= 1) return 0;
    // Four hardware threads leave three, capped to 2; two leave 1.
    return static_cast<int>(std::min<size_t>(hardwareThreads - 1, ahead));
}

PictureDecoder::PictureDecoder() : PictureDecoder(workersFor(std::thread::hardware_concurrency())) {}

PictureDecoder::PictureDecoder(int workers, Decode decode)
    : workers_(std::clamp(workers, 0, static_cast<int>(ahead))), decode_(decode) {}

PictureDecoder::~PictureDecoder() { finish(); }

void PictureDecoder::request(std::vector<Request>& requests, const Sprite* sprite, int texelSize) {
    const auto listed =
        std::find_if(requests.begin(), requests.end(), [sprite](const Request& r) { return r.sprite == sprite; });
    if (listed == requests.end()) {
        requests.push_back({sprite, texelSize});
    } else {
        listed->texelSize = std::min(listed->texelSize, texelSize);
    }
}

void PictureDecoder::start(const std::vector<Request>& requests, size_t atOnce) {
    if (workers_ == 0 || active_ || requests.empty()) return;
    {
        const std::lock_guard lock(mutex_);
        jobs_.clear();
        for (const Request& r : requests) jobs_.push_back({r.sprite, r.texelSize, r.sprite->file()});
        inFlight_ = 0;
        atOnce_ = std::max<size_t>(atOnce, 1);
        stopping_ = false;
    }
    active_ = true;
    const size_t threads = std::min(static_cast<size_t>(workers_), jobs_.size());
    for (size_t i = 0; i < threads; ++i) threads_.emplace_back([this] { work(); });
}

size_t PictureDecoder::nextJob() const {
    const auto queued = std::find_if(jobs_.begin(), jobs_.end(), [](const Job& j) { return j.state == State::Queued; });
    return static_cast<size_t>(queued - jobs_.begin());
}

void PictureDecoder::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        // With atOnce_ at 2 and two pictures undelivered, a worker sleeps here until deliver()
        // brings inFlight_ down to 1. Having nothing left to queue also ends the wait, so that
        // idle workers exit.
        changed_.wait(lock, [this] { return stopping_ || inFlight_ < atOnce_ || nextJob() == jobs_.size(); });
        const size_t next = nextJob();
        if (stopping_ || next == jobs_.size()) return;
        // The vector is not resized while workers run, so the job stays where it is.
        Job& job = jobs_[next];
        // Claimed before the lock is released, so that no other worker takes the same job and
        // deliver() knows to wait for it.
        job.state = State::Decoding;
        ++inFlight_;
        lock.unlock();
        Bitmap pixels;
        std::string error; // the sprite says it, should it decode the file itself
        const bool decoded = decode_(job.file, pixels, error);
        // A picture changed since its header was read may not divide: the sprite drops
        // what is not its size.
        if (decoded && job.texelSize > 1 && pixels.width % job.texelSize == 0 && pixels.height % job.texelSize == 0) {
            Bitmap reduced;
            PictureReduction::reduce(pixels, job.texelSize, reduced);
            pixels = std::move(reduced);
        }
        lock.lock();
        job.pixels = std::move(pixels);
        job.decoded = decoded;
        // A failed decode becomes ready too, or deliver() would wait for it without end.
        job.state = State::Ready;
        changed_.notify_all();
    }
}

void PictureDecoder::deliver(const Sprite& sprite, const RenderDevice& device) {
    if (!active_) return;
    Bitmap pixels;
    bool decoded = false;
    int texelSize = 1;
    {
        std::unique_lock lock(mutex_);
        const auto job = std::find_if(jobs_.begin(), jobs_.end(),
                                      [&sprite](const Job& j) { return j.sprite == &sprite && j.state != State::Done; });
        if (job == jobs_.end()) return;
        if (job->state == State::Queued) {
            // No worker has come to it: the sprite decodes it now, rather than wait.
            job->state = State::Done;
            return;
        }
        // Waiting releases the mutex, which the worker needs to store its result. The iterator
        // stays valid because jobs_ keeps its size until finish().
        changed_.wait(lock, [&job] { return job->state == State::Ready; });
        job->state = State::Done;
        pixels = std::move(job->pixels);
        decoded = job->decoded;
        texelSize = job->texelSize;
        --inFlight_;
        changed_.notify_all();
    }
    if (!decoded || !sprite.needsDecodingFor(device)) return;
    sprite.adoptPixels(std::move(pixels), texelSize);
    ++delivered_;
}

void PictureDecoder::finish() {
    if (!active_) return;
    {
        // Setting the flag under the lock keeps a worker from checking it, missing the
        // notification and then sleeping for good.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joining comes before clearing, since a worker in the middle of a decode still holds a
    // reference into jobs_.
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
    jobs_.clear();
    active_ = false;
}

} // namespace jp
