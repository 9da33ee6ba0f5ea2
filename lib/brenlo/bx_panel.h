// The tweak panel: a small floating panel of rows (numbers with "<" and ">"
// buttons, check boxes, push buttons, labels, dividers) with which settings
// are changed while the program runs. The owner calls run() once per frame
// from its draw; the panel handles its own mouse input, can be dragged by its
// title bar and folded to a small button. Rows edit values the owner keeps
// alive.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "bx_math.h"
#include "bx_types.h"

// Base of the rows and of the panel itself.
class Panl_Control {
public:
    std::string name;        // the row's text
    bool holdLess = false;   // the mouse went down on "<" (or the only button) and is not yet released
    bool holdMore = false;   // the mouse went down on ">"
    int repeatCount = 0;     // auto-repeat accumulator
    int repeatStep = 1;      // auto-repeat speed, grows with every repeat

    explicit Panl_Control(const std::string& name_ = "") : name(name_) {}
    virtual ~Panl_Control() = default;
    virtual Point size();    // width in x, height in y
    virtual void draw();     // draws the row at the model-view origin and handles its mouse input
};

class Panl_Label : public Panl_Control {
public:
    using Panl_Control::Panl_Control;
    Point size() override;
    void draw() override;
};

// A line of text, shown like a label.
class Panl_String : public Panl_Label {
public:
    using Panl_Label::Panl_Label;
};

class Panl_Divider : public Panl_Label {
public:
    Panl_Divider() : Panl_Label("---------------------") {}
    Point size() override;
};

class Panl_Bool : public Panl_Control {
public:
    bool* value;
    Panl_Bool(const std::string& name_, bool* value_) : Panl_Control(name_), value(value_) {}
    Point size() override;
    void draw() override;
};

class Panl_Callback : public Panl_Control {
public:
    void (*function)();
    Panl_Callback(const std::string& name_, void (*function_)()) : Panl_Control(name_), function(function_) {}
    Point size() override;
    void draw() override;
};

// A number with "<" and ">" buttons that step it, repeating ever faster while
// held, and a clamp to [min, max] every frame.
class Panl_Number : public Panl_Control {
public:
    using Panl_Control::Panl_Control;
    Point size() override;
    void draw() override;

protected:
    virtual float value() const = 0;
    virtual void setValue(float v) = 0;        // stores v limited to the row's range
    virtual float step() const = 0;
    virtual std::string valueText() const = 0;
};

// A number row over a value of type T with its range.
template <typename T>
class Panl_Bounded : public Panl_Number {
public:
    T* target;
    T min, max;
    Panl_Bounded(const std::string& name_, T* target_, T min_, T max_)
        : Panl_Number(name_), target(target_), min(min_), max(max_) {}

protected:
    float value() const override { return static_cast<float>(*target); }
    void setValue(float v) override {
        *target = static_cast<T>(clampf(v, static_cast<float>(min), static_cast<float>(max)));
    }
};

class Panl_Int : public Panl_Bounded<int> {
public:
    using Panl_Bounded<int>::Panl_Bounded;

protected:
    float step() const override;
    std::string valueText() const override;
};

class Panl_Float : public Panl_Bounded<float> {
public:
    float stepSize;
    Panl_Float(const std::string& name_, float* target_, float min_, float max_, float step_)
        : Panl_Bounded<float>(name_, target_, min_, max_), stepSize(step_) {}

protected:
    float step() const override;
    std::string valueText() const override;
};

class Panl : public Panl_Control {
public:
    Point pos = Point(300, 20, 0);   // top-left corner in window pixels
    Point extent = Point(0, 0, 0);   // widest row (at least 10), height of all rows plus 10
    bool folded = false;             // shown as a small button only
    std::vector<std::unique_ptr<Panl_Control>> rows;
    bool buttonDown = false;         // the mouse went down on the fold/unfold button
    bool dragging = false;           // the title bar (or the folded button) is being dragged

    void addFloat(const std::string& name, float* value, float min, float max, float step);
    void addInt(const std::string& name, int* value, int min, int max);
    void addBool(const std::string& name, bool* value);
    void addCallback(const std::string& name, void (*function)());
    void addLabel(const std::string& name);
    void addDivider();
    void draw() override;            // nothing: run() draws the panel
    void run();                      // draws the panel and handles its input; once per frame

private:
    void runFolded();
    void runUnfolded();
};
