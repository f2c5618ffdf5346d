#include <cstdio>

int main() {
    std::printf("game: nothing to run yet\n");
    return 0;
}
