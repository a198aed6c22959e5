#pragma once

class InHudElement;

// A scrolling list of HUD items. So far only the interface of the sources that
// give it its rows; the widget joins with the rest of the HUD widgets.
class ClScrollListWidget
{
public:
    class InDataSource
    {
    public:
        virtual unsigned int getTotal() const = 0;
        // Makes the item show row `index`; a row past the data hides it.
        virtual void fillItem(InHudElement* item, unsigned int index) const = 0;

    protected:
        ~InDataSource() = default;
    };
};
