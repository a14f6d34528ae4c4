#pragma once
// Where the chart readers report warnings and the errors they catch. The engine's log installs its
// handler at start-up; until then lines go to standard error.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zanvel {

enum class ChartLogLevel { Warning, Exception };

struct ChartLog {
    using Handler = std::function<void(ChartLogLevel, const std::string&)>;
    using Lines = std::vector<std::pair<ChartLogLevel, std::string>>;

    static void Warning(const std::string& message);
    static void Exception(const std::string& message);
    // An empty handler restores the standard-error default.
    static void SetHandler(Handler handler);
    // Sends held lines to the handler, in the order they were held.
    static void Write(const Lines& lines);

    // While alive, the lines this thread reports are held in `lines` instead of being written, so
    // work done on several threads at once can be logged afterwards in a fixed order.
    class Hold {
    public:
        explicit Hold(Lines& lines);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;

    private:
        Lines* previous_;
    };
};

}  // namespace zanvel
