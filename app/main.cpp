#include <cstdio>

int main() {
    std::printf("veltro %s\n", VELTRO_VERSION);
    return 0;
}
