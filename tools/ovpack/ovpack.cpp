// Packs a data directory into ovdata.pkg.
#include <cstdio>
int main() {
    std::fprintf(stderr, "[ovpack] not built yet\n");
    return 1;
}
