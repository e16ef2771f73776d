#include <cstdio>

int main() {
    std::puts("Wriggle Room");
    return 0;
}
