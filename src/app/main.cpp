#include <exception>
#include <iostream>
#include <string>
#include <variant>

#include "app/App.h"
#include "app/Options.h"
#include "platform/Log.h"

int main(int argc, char** argv) {
    auto parsed = jp::Options::parse(argc, argv, std::cout, std::cerr);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    try {
        return jp::App(std::get<jp::Options>(std::move(parsed))).run();
    } catch (const std::exception& e) {
        // Last resort: a fault that escaped the game still ends with a line, not an abort.
        jp::Log::error(std::string("Stopped by an unexpected error: ") + e.what());
        return 1;
    }
}
