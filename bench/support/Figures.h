#pragma once
#include <benchmark/benchmark.h>

#include <string>

// A benchmark's figures, each printed next to its goal (and a peer's figure where there is one): the
// label reads "name value unit (goal <= X: met)" for the whole set.
namespace bench {

struct Goal {
    enum class Kind { None, AtMost, AtLeast } kind = Kind::None;
    double value = 0;
};
inline Goal AtMost(double v) {
    return {Goal::Kind::AtMost, v};
}
inline Goal AtLeast(double v) {
    return {Goal::Kind::AtLeast, v};
}

class Figures {
public:
    explicit Figures(benchmark::State& state) : state_(state) {}
    ~Figures() { state_.SetLabel(label_); }
    Figures(const Figures&) = delete;
    Figures& operator=(const Figures&) = delete;

    void Add(const std::string& name, double value, const std::string& unit, Goal goal = {});
    void Note(const std::string& text);

private:
    benchmark::State& state_;
    std::string label_;
};

}  // namespace bench
