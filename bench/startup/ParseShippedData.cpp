// The baseline process of the start-up benchmark: reads the shipped data files named by
// "Data/Index" and parses each with nlohmann, then exits; it prints the number of bytes parsed.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string data = std::string(argc > 1 ? argv[1] : GAME_RESOURCES_DIR) + "/Data/";
    std::size_t bytes = 0;
    try {
        for (const auto& name : nlohmann::json::parse(Read(data + "Index.json"))) {
            const std::string text = Read(data + name.get<std::string>() + ".json");
            bytes += text.size();
            const nlohmann::json parsed = nlohmann::json::parse(text);
            if (parsed.is_discarded()) return 1;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "parse: %s\n", e.what());
        return 1;
    }
    std::printf("%zu\n", bytes);
    return 0;
}
