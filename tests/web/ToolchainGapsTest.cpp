// The browser toolchain's fallbacks (src/web/compat/ToolchainGaps.h) do what the standard's
// algorithms do: built with em++ and run under node by tools/web/test.sh.
#undef NDEBUG
#include <vector>
#include <string>
#include <cassert>
#include <cstdio>
struct R { int a; std::string b; };
int main() {
    std::vector<int> v{3, 1, 2, 2};
    std::ranges::sort(v);
    assert((v == std::vector<int>{1, 2, 2, 3}));
    std::vector<R> rs{{2, "b"}, {1, "a"}, {2, "c"}};
    // Orders by a alone; the two elements with a == 2 must keep their input order, "b" before "c".
    std::ranges::stable_sort(rs, {}, &R::a);
    assert(rs[0].b == "a" && rs[1].b == "b" && rs[2].b == "c");
    assert(std::ranges::count(v, 2) == 2 && std::ranges::count_if(v, [](int x) { return x > 1; }) == 3);
    assert(std::ranges::find(v, 3) == v.end() - 1 && std::ranges::find_if_not(v, [](int x) { return x < 2; }) == v.begin() + 1);
    assert(std::ranges::all_of(v, [](int x) { return x > 0; }) && std::ranges::none_of(v, [](int x) { return x > 5; }));
    assert(std::ranges::max_element(rs, {}, &R::a)->a == 2 && std::ranges::min_element(rs, {}, &R::a)->b == "a");
    assert(std::ranges::max_element(v) == v.end() - 1 && std::ranges::min_element(v) == v.begin());
    // Needs v still ascending, so it has to come before the reverse below; the first 2 of {1, 2,
    // 2, 3} is at index 1.
    assert(std::ranges::lower_bound(v, 2) == v.begin() + 1);
    std::ranges::reverse(v);
    assert(v.front() == 3);
    assert(std::ranges::equal(v, std::vector<int>{3, 2, 2, 1}));
    double d = 0; const char t[] = "12.5e1x";
    // The range ends before the 'x', so the six characters 12.5e1 are read: 12.5 × 10 = 125, with
    // p left at the end of the range.
    auto [p, ec] = std::from_chars(t, t + 6, d);
    assert(ec == std::errc{} && d == 125 && p == t + 6);
    float f = 0; const char big[] = "1e99";
    // 1e99 is well formed but beyond the largest float, about 3.4e38.
    assert(std::from_chars(big, big + 4, f).ec == std::errc::result_out_of_range);
    const char plus[] = "+1";
    // from_chars takes a leading minus but no leading plus, unlike strtod.
    assert(std::from_chars(plus, plus + 2, d).ec == std::errc::invalid_argument);
    std::puts("gaps ok");
}
