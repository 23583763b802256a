#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// The one hand-over point between a worker thread and the game: workers post, the main
// thread drains in frame step 5.
class MainThreadQueue {
public:
    void Post(std::function<void()> task) {
        std::lock_guard lock(_mutex);
        _tasks.push_back(std::move(task));
    }
    // Runs everything posted so far, in order. Returns how many tasks ran.
    std::size_t Drain() {
        std::vector<std::function<void()>> tasks;
        {
            std::lock_guard lock(_mutex);
            tasks.swap(_tasks);
        }
        for (auto& task : tasks) task();
        return tasks.size();
    }

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _tasks;
};

}  // namespace engine
