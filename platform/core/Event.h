#pragma once
// A typed multicast event: subscribers are called synchronously in the order they subscribed.
// Subscribing or unsubscribing during a raise is safe: a subscriber removed mid-raise is not called
// any more, one added mid-raise is called from the next raise on.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace wr {

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    /// Returns an id for Unsubscribe; never 0.
    int Subscribe(Handler handler) {
        subscribers.push_back({++lastId, std::move(handler)});
        return lastId;
    }
    /// Removing an id that is not subscribed does nothing.
    void Unsubscribe(int id) {
        for (auto& s : subscribers)
            if (s.id == id)
                s.handler = nullptr;
        if (raising == 0)
            Compact();
    }
    void Raise(Args... args) {
        ++raising;
        for (std::size_t i = 0, n = subscribers.size(); i < n; ++i)
            if (subscribers[i].handler) {
                auto handler = subscribers[i].handler;  // the vector may grow while it runs
                handler(args...);
            }
        if (--raising == 0)
            Compact();
    }
    std::size_t SubscriberCount() const {
        return static_cast<std::size_t>(std::count_if(subscribers.begin(), subscribers.end(),
                                                      [](const auto& s) { return s.handler != nullptr; }));
    }
    void Clear() {
        for (auto& s : subscribers)
            s.handler = nullptr;
        if (raising == 0)
            Compact();
    }

private:
    struct Subscriber {
        int id;
        Handler handler;
    };
    void Compact() {
        std::erase_if(subscribers, [](const Subscriber& s) { return !s.handler; });
    }
    std::vector<Subscriber> subscribers;
    int lastId = 0;
    int raising = 0;
};

/// Unsubscribes when reset or destroyed, so a component can hold its subscriptions as members.
class Subscription {
public:
    Subscription() = default;
    template <class... Args>
    Subscription(Event<Args...>& event, typename Event<Args...>::Handler handler)
        : unsubscribe([&event, id = event.Subscribe(std::move(handler))] { event.Unsubscribe(id); }) {}
    Subscription(Subscription&& other) noexcept : unsubscribe(std::exchange(other.unsubscribe, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            unsubscribe = std::exchange(other.unsubscribe, nullptr);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto run = std::exchange(unsubscribe, nullptr))
            run();
    }
    bool Active() const { return unsubscribe != nullptr; }

private:
    std::function<void()> unsubscribe;  // the events it refers to are process-wide and outlive it
};

}  // namespace wr
