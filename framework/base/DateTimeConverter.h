#pragma once

#include <string>

#include "platform/app/DateTime.h"

// Dates from text and countdown text to a moment, on the local clock.
class DateTimeConverter {
  public:
    // The date and time in the text: the stored form "yyyy-MM-dd HH:mm:ss", the general form
    // "MM/dd/yyyy HH:mm:ss" or a bare date "yyyy-MM-dd". 1 January 1999, 00:00:00 for anything else.
    static engine::DateTime ToDateTime(const std::string& time);
    // "HH:mm:ss" (or "mm:ss" under an hour) from now to pointTime, empty once it has passed. Whole days
    // are left out, so a span of a day and two hours reads 02:00:00.
    static std::string ToCountDown(engine::DateTime pointTime);
};
