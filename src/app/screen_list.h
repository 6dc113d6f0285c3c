#pragma once

// Every screen after the title and how it is built, handed to the scene flow once at launch.
class ScreenList {
public:
    ScreenList() = delete;

    static void install();
};
