// Script classes of clocks and timers: "Ltime" (LTime, no members of its own), "Time" (the
// framework's time, with LTime's number operations) and "Timer" (LTimer). A wait for a clock lets go
// of the state's lock and lasts no longer than a script may wait. Runs on the thread that runs the script.
#include "lua/VorelLuaManager.h"
#include "lua/VorelLuaBinding.h"
#include "lua/framework/LTime.h"
#include "lua/framework/LTimer.h"
#include "lua/framework/LStateAccess.h"
#include "lua/framework/VorelLuaPlainMember.h"

namespace
{
    using juce::Time;
    using juce::String;

    // Sleeps in short steps until the millisecond counter reaches the target, the longest allowed
    // wait is over or the worker is abandoned. It can therefore return before the target, and a
    // caller that needs the exact count must read the counter again.
    void waitForMillisecondCounter (juce::uint32 target)
    {
        const auto now = Time::getMillisecondCounter();
        // Unsigned subtraction gives the right distance even where the counter wraps: from
        // 4294967290 to 10 it is 16. A target already passed gives a huge number instead, such as
        // 4294967246 for target 100 at count 150, which the next test takes as past.
        const auto ahead = (juce::int64) (juce::uint32) (target - now);

        // Counts past the target (it wraps) need no wait.
        if (ahead <= 0 || ahead > 0x7fffffff)
            return;

        // Declared after the early return, so that a call with nothing to wait for keeps the lock.
        // The release lasts until the function ends, by either way out, so nothing below may touch
        // the Lua state.
        const LStateAccess::ScopedRelease release;
        // The end is counted from the same reading as the distance, so it may wrap as well. With
        // now at 1000, a target of 61000 and a limit of, say, 10000, the wait ends at 11000.
        const auto until = now + (juce::uint32) juce::jmin<juce::int64> (ahead, LStateAccess::longestWaitMs());
        auto* worker = LStateAccess::currentWorker();

        // The signed difference stays correct across a wrap: an end of 5 seen from 4294967290 is
        // 11 ms away. This holds because the distance was limited to 0x7fffffff above.
        while ((juce::int32) (until - Time::getMillisecondCounter()) > 0)
        {
            // Looked at before each sleep, so an abandoned worker leaves after about one step at
            // most rather than at the end of the wait. The pointer is tested because a thread may
            // have no current worker.
            if (worker != nullptr && worker->abandoned.load())
                return;

            // The counter is read anew and may have reached the end since the loop's test, so the
            // lower bound turns zero or a negative rest into 1 ms. With 45 ms left the steps are
            // about 20, 20 and 5.
            juce::Thread::sleep (juce::jlimit (1, 20, (int) (juce::int32) (until - Time::getMillisecondCounter())));
        }
    }

    int year (const Time& t)                        { return t.getYear(); }
    // Passed on as the framework counts it, from 0: January is 0 and December 11. The constructor
    // with separate fields takes its month the same way.
    int month (const Time& t)                       { return t.getMonth(); }
    String monthName (const Time& t, bool shortForm) { return t.getMonthName (shortForm); }
    int dayOfMonth (const Time& t)                  { return t.getDayOfMonth(); }
    int dayOfWeek (const Time& t)                   { return t.getDayOfWeek(); }
    int dayOfYear (const Time& t)                   { return t.getDayOfYear(); }
    String weekdayName (const Time& t, bool shortForm) { return t.getWeekdayName (shortForm); }
    int hours (const Time& t)                       { return t.getHours(); }
    bool isAfternoon (const Time& t)                { return t.isAfternoon(); }
    int hoursAmPm (const Time& t)                   { return t.getHoursInAmPmFormat(); }
    int minutes (const Time& t)                     { return t.getMinutes(); }
    int seconds (const Time& t)                     { return t.getSeconds(); }
    int milliseconds (const Time& t)                { return t.getMilliseconds(); }
    bool isDst (const Time& t)                      { return t.isDaylightSavingTime(); }
    String timeZone (const Time& t)                 { return t.getTimeZone(); }
    String toString (const Time& t, bool date, bool time, bool secs, bool h24) { return t.toString (date, time, secs, h24); }
    String formatted (const Time& t, const String& format) { return t.formatted (format); }
    // Sets the clock of the machine, not the time object, and hands back whether the system
    // accepted it.
    bool setSystemTime (const Time& t)              { return t.setSystemTimeToThisTime(); }

    // An interval of 0 or less is raised to 1 ms, so startTimer (0) and startTimer (-5) both start
    // the timer at 1 ms; neither stops it.
    void startTimer (LTimer& t, int intervalMs)     { t.startTimer (juce::jmax (1, intervalMs)); }
    void stopTimer (LTimer& t)                      { t.stopTimer(); }
    bool isTimerRunning (const LTimer& t)           { return t.isTimerRunning(); }
    int timerInterval (const LTimer& t)             { return t.getTimerInterval(); }
}

void VorelLuaManager::wrapTime (lua_State* L)
{
    using namespace luabind;

    // "Ltime" comes first because it must be registered when "Time" names it as a base. The
    // functions inside the scope brackets belong to the class and take no time object, as in
    // Time.getCurrentTime(); those after them are called on a time, as in t:getYear().
    module (L)
    [
        class_<LTime> ("Ltime"),

        // LTime adds no data: a framework time is used as one, so that every time a script gets
        // answers the number operations.
        class_<Time, bases<LTime>> ("Time")
            .def (constructor<>())
            .def (constructor<int, int, int, int, int, int, int, bool>())
            .def (constructor<juce::int64>())
            .def (constructor<const Time&>())
            .scope
            [
                def ("secondsToHighResolutionTicks", &LTime::secondsToHighResolutionTicks),
                def ("highResolutionTicksToSeconds", &LTime::highResolutionTicksToSeconds),
                def ("getHighResolutionTicksPerSecond", &LTime::getHighResolutionTicksPerSecond),
                def ("getHighResolutionTicks", &LTime::getHighResolutionTicks),
                def ("getApproximateMillisecondCounter", VorelLuaPlain::function (&Time::getApproximateMillisecondCounter)),
                def ("waitForMillisecondCounter", &waitForMillisecondCounter),
                def ("getMillisecondCounterHiRes", VorelLuaPlain::function (&Time::getMillisecondCounterHiRes)),
                def ("getMillisecondCounter", VorelLuaPlain::function (&Time::getMillisecondCounter)),
                def ("currentTimeMillis", &LTime::currentTimeMillis),
                def ("getCurrentTime", &LTime::getCurrentTime)
            ]
            .def ("toMilliseconds", &LTime::toMilliseconds)
            .def ("getYear", &year)
            .def ("getMonth", &month)
            .def ("getMonthName", &monthName)
            .def ("getDayOfMonth", &dayOfMonth)
            .def ("getDayOfWeek", &dayOfWeek)
            .def ("getDayOfYear", &dayOfYear)
            .def ("getWeekdayName", &weekdayName)
            .def ("getHours", &hours)
            .def ("isAfternoon", &isAfternoon)
            .def ("getHoursInAmPmFormat", &hoursAmPm)
            .def ("getMinutes", &minutes)
            .def ("getSeconds", &seconds)
            .def ("getMilliseconds", &milliseconds)
            .def ("isDaylightSavingTime", &isDst)
            .def ("getTimeZone", &timeZone)
            .def ("toString", &toString)
            .def ("formatted", &formatted)
            .def ("setSystemTimeToThisTime", &setSystemTime)
    ];
}

void VorelLuaManager::wrapTimer (lua_State* L)
{
    using namespace luabind;

    // No constructor is registered, so a script cannot make a "Timer" by itself and works only
    // with one it is given.
    module (L)
    [
        class_<LTimer> ("Timer")
            .def ("setCallback", &LTimer::setCallback)
            .def ("startTimer", &startTimer)
            .def ("stopTimer", &stopTimer)
            .def ("isTimerRunning", &isTimerRunning)
            .def ("getTimerInterval", &timerInterval)
    ];
}
