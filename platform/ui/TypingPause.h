#pragma once

#include "platform/ui/Event.h"

#include <cstdint>
#include <optional>

namespace ui {

// Whether the user paused between one key and the next. A program kept busy reads a quickly
// typed word late, all at once or split by its own pauses: the display's stamps tell when the
// keys were typed. Where the two keys have no stamps of their own (offscreen, or a stamp
// repeated), there is no answer here, and the caller's own clock decides.
class TypingPause {
public:
    explicit TypingPause(double seconds)
        : m_milliseconds(static_cast<std::uint32_t>(seconds * 1000))
    {
    }

    std::optional<bool> before(const Event& key) const
    {
        std::uint32_t typedAt = key.displayTime();
        if (!typedAt || !m_lastTypedAt || typedAt == m_lastTypedAt)
            return std::nullopt;
        // The display's clock wraps around; the difference does not.
        return std::uint32_t(typedAt - m_lastTypedAt) >= m_milliseconds;
    }

    void typed(const Event& key) { m_lastTypedAt = key.displayTime(); }

private:
    std::uint32_t m_milliseconds;
    std::uint32_t m_lastTypedAt { 0 };
};

}
