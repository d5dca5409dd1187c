#pragma once
// The durable writer keeps a damaged file under a second hard link, or by
// copying its bytes where the file system has no links; the machines the
// tests run on always have them. withLinksAndWithout runs a test's body
// twice, with links working and with every link the writer makes refused,
// so that both ways of keeping are held to the same table.
#include <gtest/gtest.h>

#include "data/durable_write.h"

namespace testutil {

class RefusedLinks {
public:
    explicit RefusedLinks(bool refused) { core::refuseLinksForTests(refused); }
    ~RefusedLinks() { core::refuseLinksForTests(false); }
    RefusedLinks(const RefusedLinks&) = delete;
    RefusedLinks& operator=(const RefusedLinks&) = delete;
};

template <class Body>
void withLinksAndWithout(Body body) {
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "links refused: copies" : "links work");
        RefusedLinks mode(refused);
        body();
    }
}

}  // namespace testutil
