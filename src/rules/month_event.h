#pragma once

// The month's event: announced when the tank view is entered from the title, it remembers the
// month it announced, and that month picks the seasonal kinds a bait favours.
class MonthEvent {
public:
    // Leaving the title asks for the event to be announced in the tank view.
    static void askForAnnouncement();
    // True while the event waits to be announced.
    static bool isDue();
    // Stores the month of today (0 for January to 11) as the one whose seasonal kinds bait
    // favours, and answers it.
    static int storeCurrentMonth();
    // The month last stored; 0 when none was.
    static int storedMonth();
};
