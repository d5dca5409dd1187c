#pragma once
// A random source that hands out a fixed queue of values, counts draws and
// fails the test when it runs dry or is left with values.
#include <deque>
#include <memory>

#include <gtest/gtest.h>

#include "rules/records.h"

namespace testutil {

class ScriptedRandom {
public:
    ScriptedRandom(std::initializer_list<double> values) : q_(values) {}
    explicit ScriptedRandom(std::deque<double> values) : q_(std::move(values)) {}
    ~ScriptedRandom() {
        if (checkLeft_) {
            EXPECT_TRUE(q_.empty()) << q_.size() << " scripted draws left unused";
        }
    }
    core::RandomSource source() {
        return [this]() -> double {
            ++draws_;
            if (q_.empty()) {
                ADD_FAILURE() << "scripted random source ran dry at draw " << draws_;
                return 0.0;
            }
            double v = q_.front();
            q_.pop_front();
            return v;
        };
    }
    int draws() const { return draws_; }
    size_t left() const { return q_.size(); }
    void allowLeftovers() { checkLeft_ = false; }

private:
    std::deque<double> q_;
    int draws_ = 0;
    bool checkLeft_ = true;
};

}  // namespace testutil
