#pragma once
// A real HTTP server on 127.0.0.1 for the clients' tests: routes go on `routes`, then Start()
// serves them on a thread of its own until Stop() or destruction. One request per connection, so
// stopping never waits on an idle keep-alive.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

class LoopbackServer {
public:
    ~LoopbackServer() { Stop(); }

    // Binds a free port and starts serving; the port, or 0 when the server did not start.
    int Start() {
        routes.set_keep_alive_max_count(1);
        port_ = routes.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) return 0;
        thread_ = std::thread([this] { routes.listen_after_bind(); });
        for (int i = 0; i < 500 && !routes.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return routes.is_running() ? port_ : 0;
    }
    void Stop() {
        routes.stop();
        if (thread_.joinable()) thread_.join();
    }

    httplib::Server routes;

private:
    std::thread thread_;
    int port_ = 0;
};
