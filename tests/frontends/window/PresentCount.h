#pragma once
// How many times the window has been painted in this process (tests that link PresentCount.cpp).
namespace kh::test {

int Presents();

}  // namespace kh::test
