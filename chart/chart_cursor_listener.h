#pragma once

class CChartCursor;

// Told when a cursor is dragged: the value under the pointer. Optional; a cursor holds
// non-owning pointers to its listeners. User-interface thread only.
class IChartCursorListener {
public:
    virtual void OnCursorMoved(CChartCursor& cursor, double value) = 0;

protected:
    ~IChartCursorListener() = default;
};
