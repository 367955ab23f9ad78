// The host's handlers. Index:
//   WidgetValueHandler           the shared widget, state and commit
//   TextHandler, BoolHandler     a line edit, a check box
//   BoxLabelHandler, BoxHandler  a read-only box's corners, spin boxes of a box's
//   NumberHandler                a spin box, with a slider when both limits are set
//   VectorHandler                one spin box per component
//   ColourHandler                a "#rrggbb" (or "#aarrggbb") text and a colour dialog
//   ChoiceHandler, ObjectHandler combo boxes of texts and of the database's entries (and a
//                                creator's new object)
//   MatrixHandler                a 4 x 4 table
//   ComponentHandler             one spin box for a component of a vector
//   GroupHandler                 a titled box of rows
//   makeValueHandler, makeComponentHandler, makeGroupHandler
#include "HostHandlers.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSizePolicy>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <limits>

#include "ActionManagerImpl.h"
#include "EntryManagerImpl.h"
#include "HostGroups.h"
#include "HostServicesImpl.h"
#include "zsdescriptions/StudioServices.h"
#include "zutils/Identity.h"

namespace ZStudioHost {

namespace {

// The number a variant holds; false without one.
bool numberOf(ZStudio::Variant* variant, double* out)
{
    float number = 0.0f;
    if (!variant || ZUtils::failed(variant->getFloat(&number)))
        return false;
    *out = number;
    return true;
}

// The value's limit (its own, else its description's); false without one.
bool limitOf(ZStudio::Value* value, bool maximum, double* out)
{
    // A limit that is not a number counts as none. The output is then left untouched, so a
    // caller's starting value stands.
    ZUtils::Ptr<ZStudio::Variant> limit;
    const ZUtils::Result got = maximum ? value->getMaximum(limit.put()) : value->getMinimum(limit.put());
    return ZUtils::succeeded(got) && numberOf(limit.get(), out);
}

// An HBox container without margins in the parent.
QWidget* rowBox(QWidget* parent, QHBoxLayout** layout)
{
    // The parent owns the box, and the layout is installed on the box by being built with it, so
    // widgets added to the layout become the box's children.
    auto* box = new QWidget(parent);
    *layout = new QHBoxLayout(box);
    (*layout)->setContentsMargins(0, 0, 0, 0);
    return box;
}

// A spin box for one component of a vector, a box or a matrix, named `name`: three
// decimals within ±`limit`, entered once typed. It may be narrower than its widest
// number (which it then scrolls), so that a row of four fits a narrow page.
QDoubleSpinBox* componentBox(QWidget* parent, const QString& name, double limit)
{
    auto* spin = new QDoubleSpinBox(parent);
    spin->setObjectName(name);
    spin->setDecimals(3);
    spin->setRange(-limit, limit);
    // Without tracking, valueChanged waits until the typing is finished: typing 125 commits 125,
    // not 1, 12 and 125 in turn.
    spin->setKeyboardTracking(false);
    // The Preferred policy lets the layout shrink the box below its size hint, down to the minimum
    // width set next.
    spin->setSizePolicy(QSizePolicy::Preferred, spin->sizePolicy().verticalPolicy());
    spin->setMinimumWidth(spin->fontMetrics().horizontalAdvance(QStringLiteral("-0000.000")) + 24);
    return spin;
}

// Lets Undo and Redo reach the host's history from a handler's text field or spin box
// (which hands its keys to its field directly), unless the field holds typing not yet
// committed (which its own undo takes back).
class UndoKeys final : public QObject {
public:
    using QObject::QObject;
    // Qt offers a key to the focused widget as ShortcutOverride before it looks for a shortcut. A
    // text field would accept Undo there and keep it; ignoring the event and stopping it here lets
    // the shortcut fire instead.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* edit = qobject_cast<QLineEdit*>(watched);
        // For a spin box the inner line edit tells whether uncommitted typing is present.
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(watched))
            edit = spin->findChild<QLineEdit*>();
        // The modified flag is set by typing and cleared by setText and by commit(), so a field
        // that shows a committed value passes this test.
        if (event->type() != QEvent::ShortcutOverride || !edit || edit->isModified())
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!key->matches(QKeySequence::Undo) && !key->matches(QKeySequence::Redo))
            return false;
        event->ignore();
        return true;
    }
};

// The widget's text fields (itself when it is one).
QList<QLineEdit*> textFields(QWidget* widget)
{
    // findChildren looks at descendants only, which include the inner fields of spin boxes, so a
    // widget that is a line edit itself has to be added.
    QList<QLineEdit*> fields = widget->findChildren<QLineEdit*>();
    if (auto* edit = qobject_cast<QLineEdit*>(widget))
        fields.append(edit);
    return fields;
}

} // namespace

// The connections made with this widget or its children as context end with it, so their lambdas,
// which hold a plain this, cannot run later.
WidgetValueHandler::~WidgetValueHandler()
{
    delete mWidget.data();
}

ZUtils::Result WidgetValueHandler::showState()
{
    if (mWidget && mValue) {
        // The value of a read-only entry is shown, not edited.
        ZUtils::Ptr<ZStudio::EntryValue> bound;
        ZUtils::Ptr<ZStudio::Entry> entry;
        // A value that belongs to no entry counts as unlocked. Locking only disables the widget;
        // visibility follows the value alone, so a locked value can still be read.
        const bool lockedEntry = ZUtils::succeeded(bound.query(mValue.get())) &&
                                 ZUtils::succeeded(bound->getEntry(entry.put())) && entry && entry->isReadOnly();
        mWidget->setEnabled(mValue->isEnabled() && !mValue->isReadOnly() && !lockedEntry);
        mWidget->setVisible(mValue->isVisible());
    }
    return ZUtils::kSuccess;
}

// Handlers call this as the last step of their constructor. The key filters reach only fields that
// exist by now, and update() shows the value through widgets and members that must already be set.
void WidgetValueHandler::adopt(QWidget* widget)
{
    mWidget = widget;
    // Being a child of the widget, the filter is deleted with it.
    auto* keys = new UndoKeys(widget);
    for (QLineEdit* field : textFields(widget))
        field->installEventFilter(keys);
    for (QAbstractSpinBox* spin : widget->findChildren<QAbstractSpinBox*>())
        spin->installEventFilter(keys);
    installPopupHelp(widget);
    update();
    showState();
}

// The single way from a widget to the value. Signals raised while a value is being shown are
// dropped, as is a null variant. update() follows even if the value did not take the edit, so the
// widgets return to what is stored. The widget is tested afterwards because it may have gone
// during the commit.
void WidgetValueHandler::commit(ZStudio::Variant* variant)
{
    if (mShowing || !variant)
        return;
    commitValue(variant);
    // Every widget of the value shows what it holds now (the slider beside a spin box).
    update();
    // What was typed is in the history now: Undo goes there.
    if (mWidget) {
        for (QLineEdit* field : textFields(mWidget))
            field->setModified(false);
    }
}

namespace {

// Sets mShowing while a value is put into the widgets, so that their signals commit
// nothing.
class Showing {
public:
    // The former state is saved and restored, not just cleared: when one guard is nested in
    // another, the end of the inner one leaves the flag set for the outer one.
    explicit Showing(bool& flag) : mFlag(flag), mWas(flag) { mFlag = true; }
    ~Showing() { mFlag = mWas; }
    // A copy would restore the flag a second time, perhaps while the first guard is still needed.
    Showing(const Showing&) = delete;
    Showing& operator=(const Showing&) = delete;

private:
    // Refers to the handler's own flag, so the guard must not outlive the handler; it is used as a
    // local variable.
    bool& mFlag;
    bool mWas;
};

// Edits a text in one line. A finished edit goes through commit(), and showValue brings the stored
// text back.
class TextHandler final : public WidgetValueHandler {
public:
    TextHandler(ZStudio::Value* value, QWidget* parent) : WidgetValueHandler(value), mEdit(new QLineEdit(parent))
    {
        // editingFinished comes on Return or when the focus leaves, so a text is committed as a
        // whole and not at each key. The edit as context ends the connection when the page deletes
        // it.
        QObject::connect(mEdit, &QLineEdit::editingFinished, mEdit, [this] {
            ZUtils::Ptr<ZStudio::Variant> edited = ZStudio::newVariant();
            // Text travels as UTF-8 in both directions; showValue decodes it the same way.
            edited->setText(mEdit->text().toUtf8().constData());
            commit(edited.get());
        });
        adopt(mEdit);
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        const char* text = nullptr;
        // A variant that holds no text leaves the field as it is, while an empty text clears it.
        if (value && ZUtils::succeeded(value->getText(&text)) && text) {
            Showing showing(mShowing);
            mEdit->setText(QString::fromUtf8(text));
        }
        return ZUtils::kSuccess;
    }

private:
    QLineEdit* mEdit;
};

// Edits a truth value with a check box, committed at each click.
class BoolHandler final : public WidgetValueHandler {
public:
    BoolHandler(ZStudio::Value* value, QWidget* parent) : WidgetValueHandler(value), mBox(new QCheckBox(parent))
    {
        // clicked is raised by the user's action only, whereas toggled would also follow the
        // setChecked call in showValue.
        QObject::connect(mBox, &QCheckBox::clicked, mBox, [this](bool on) {
            ZUtils::Ptr<ZStudio::Variant> edited = ZStudio::newVariant();
            edited->setBool(on);
            commit(edited.get());
        });
        adopt(mBox);
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        bool on = false;
        if (value && ZUtils::succeeded(value->getBool(&on))) {
            Showing showing(mShowing);
            mBox->setChecked(on);
        }
        return ZUtils::kSuccess;
    }

private:
    QCheckBox* mBox;
};

// A box that cannot be changed, shown as its two corners; "empty" for the empty box.
class BoxLabelHandler final : public WidgetValueHandler {
public:
    BoxLabelHandler(ZStudio::Value* value, QWidget* parent) : WidgetValueHandler(value), mLabel(new QLabel(parent))
    {
        // Lets the user select the numbers with the mouse and copy them, though they cannot be
        // edited.
        mLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
        adopt(mLabel);
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        ZMath::Box3f box;
        if (!value || ZUtils::failed(value->getBox3(&box)))
            return ZUtils::kSuccess;
        // Six significant digits: 0.5 stays 0.5, and 1234567 becomes 1.23457e+06.
        auto corner = [](const ZMath::Vec3<float>& point) {
            return QStringLiteral("(%1, %2, %3)")
                .arg(point.x, 0, 'g', 6)
                .arg(point.y, 0, 'g', 6)
                .arg(point.z, 0, 'g', 6);
        };
        // A box that is not valid has no meaningful corners, so a word stands in their place.
        mLabel->setText(box.valid() ? corner(box.min) + QStringLiteral(" \u2013 ") + corner(box.max)
                                    : QStringLiteral("empty"));
        return ZUtils::kSuccess;
    }

private:
    QLabel* mLabel;
};

// A box, edited as its two corners: a row of three spin boxes for the minimum and one
// for the maximum. Each number typed is one change of the whole box; a box whose
// maximum lies below its minimum on an axis is refused (the stored box shows again).
class BoxHandler final : public WidgetValueHandler {
public:
    BoxHandler(ZStudio::Value* value, QWidget* parent) : WidgetValueHandler(value)
    {
        auto* box = new QWidget(parent);
        auto* grid = new QGridLayout(box);
        grid->setContentsMargins(0, 0, 0, 0);
        // Row 0 holds the minimum and row 1 the maximum; column 0 is left to the label, hence axis
        // + 1 below.
        for (int corner = 0; corner < 2; ++corner) {
            grid->addWidget(new QLabel(corner ? QStringLiteral("Max") : QStringLiteral("Min"), box), corner, 0);
            for (int axis = 0; axis < 3; ++axis) {
                QDoubleSpinBox* spin =
                    componentBox(box, QStringLiteral("%1%2").arg(corner ? "maximum" : "minimum").arg(axis), kLimit);
                grid->addWidget(spin, corner, axis + 1);
                QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin, [this] { edited(); });
                // The minimum takes places 0 to 2 and the maximum 3 to 5: the maximum's y is at 1
                // * 3 + 1 = 4. showValue and edited() rely on this order.
                mSpins[corner * 3 + axis] = spin;
            }
        }
        adopt(box);
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        ZMath::Box3f box;
        if (!value || ZUtils::failed(value->getBox3(&box)))
            return ZUtils::kSuccess;
        // Each setValue may raise valueChanged. Without the guard the first would commit a box
        // made of one new number and five old ones.
        Showing showing(mShowing);
        for (int corner = 0; corner < 2; ++corner) {
            const ZMath::Vec3<float>& point = box[corner];
            const float parts[3] = {point.x, point.y, point.z};
            // The empty box's corners lie beyond what a spin box holds.
            for (int axis = 0; axis < 3; ++axis)
                mSpins[corner * 3 + axis]->setValue(std::clamp<double>(parts[axis], -kLimit, kLimit));
        }
        return ZUtils::kSuccess;
    }

private:
    // Both the range of the spin boxes and the clamp in showValue, so a clamped corner fits its
    // spin box.
    static constexpr double kLimit = 1e9;

    // The value takes a box as a whole, so all six numbers are read for a change of one. With x
    // from 0 to 3, typing a minimum of 5 is refused and 0 comes back; to move the box there, the
    // maximum has to be raised first.
    void edited()
    {
        if (mShowing)
            return;
        auto part = [this](int i) { return static_cast<float>(mSpins[i]->value()); };
        const ZMath::Box3f box(part(0), part(1), part(2), part(3), part(4), part(5));
        if (!box.valid()) {
            // Nothing has been committed at this point, so this puts the stored numbers back over
            // the refused one.
            update();
            return;
        }
        ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::newVariant();
        variant->setBox3(box);
        commit(variant.get());
    }

    QDoubleSpinBox* mSpins[6] = {};
};

// A spin box that shows a number too large for its fixed decimals (FLT_MAX: a zone's
// unbounded radius) in exponent form, and reads numbers so typed.
class NumberSpinBox final : public QDoubleSpinBox {
public:
    using QDoubleSpinBox::QDoubleSpinBox;
    // From this size on, either sign, numbers are shown in exponent form. In fixed form FLT_MAX
    // would take 39 digits before its decimals.
    static constexpr double kLargestFixed = 1e9;

    QString textFromValue(double value) const override
    {
        // Seven significant digits: FLT_MAX reads as 3.402823e+38 in a locale with a decimal
        // point.
        return std::fabs(value) >= kLargestFixed ? locale().toString(value, 'g', 7)
                                                 : QDoubleSpinBox::textFromValue(value);
    }
    // The text shown, left as it is, keeps the exact value it rounds (FLT_MAX stays).
    double valueFromText(const QString& text) const override
    {
        double read = 0.0;
        // The shown text is rounded, so reading it again would give a slightly smaller number than
        // FLT_MAX and turn a mere visit to the field into a change.
        if (text == textFromValue(value()))
            return value();
        return exponentForm(text, &read) ? read : QDoubleSpinBox::valueFromText(text);
    }
    // A number in exponent form within the limits is taken; any other text as the
    // plain spin box takes it.
    QValidator::State validate(QString& text, int& position) const override
    {
        // A number being typed with its exponent ("2.5e", "2.5e+") is not complete yet.
        static const QRegularExpression typing(QStringLiteral("^\\s*[+-]?[0-9]*[.,]?[0-9]*[eE][+-]?[0-9]*\\s*$"));
        // "2.5e" cannot be read yet but matches the typing pattern, so it is Intermediate; "2.5e3"
        // reads as 2500 and is checked against the limits. Text without an exponent goes to the
        // plain spin box.
        double value = 0.0;
        if (!exponentForm(text, &value))
            return typing.match(text).hasMatch() ? QValidator::Intermediate : QDoubleSpinBox::validate(text, position);
        // A number outside the limits is Intermediate, not Invalid, because Invalid would block
        // the key and further typing could still bring it into range.
        return value >= minimum() && value <= maximum() ? QValidator::Acceptable : QValidator::Intermediate;
    }

private:
    // False also for a plain number without an "e", which the callers pass on to the base class.
    // The output counts only after true: it is untouched without an "e" and 0 after a failed read.
    bool exponentForm(const QString& text, double* value) const
    {
        bool read = false;
        if (text.contains('e', Qt::CaseInsensitive))
            *value = locale().toDouble(text.trimmed(), &read);
        return read;
    }
};

// Edits one number in shown units, that is, the stored number times mScale. The spin box and the
// slider both end in edited(), which goes back to stored units; commit() then refreshes them
// together.
class NumberHandler final : public WidgetValueHandler {
public:
    // Slider positions are whole numbers, so the range is cut into this many parts: from 0 to 5,
    // one position is worth 0.005.
    static constexpr int kSliderSteps = 1000;

    NumberHandler(ZStudio::Value* value, ZStudio::ValueDesc* description, QWidget* parent) : WidgetValueHandler(value)
    {
        QHBoxLayout* layout = nullptr;
        QWidget* box = rowBox(parent, &layout);
        mHasMinimum = limitOf(value, false, &mMinimum);
        mHasMaximum = limitOf(value, true, &mMaximum);
        double step = 0.0;
        // Step and scale come from a range description only. With another kind, or none, the cast
        // gives null, the scale stays 1 and the step 0.
        if (auto* range = dynamic_cast<RangeDescImpl*>(description)) {
            numberOf(range->increment(), &step);
            // The limits and the step are shown scaled like the number.
            mScale = range->displayScale();
            // With a scale of 100, limits of 0 and 1 become 0 and 100, and a stored 0.25 shows as
            // 25. From here on both members are in shown units.
            mMinimum *= mScale;
            mMaximum *= mScale;
            step *= mScale;
        }
        // An end without a limit gets a wide default: 0 below for an unsigned number, otherwise
        // one thousand million either way.
        const double lowest = mHasMinimum ? mMinimum : (mType == ZStudio::Variant::kUInt ? 0.0 : -1e9);
        const double highest = mHasMaximum ? mMaximum : 1e9;
        if (mType == ZStudio::Variant::kFloat) {
            mReal = new NumberSpinBox(box);
            mReal->setObjectName("number");
            mReal->setDecimals(3);
            mReal->setRange(lowest, highest);
            // A step of 0, the state without a usable increment, would leave the arrows without
            // effect, so 0.1 takes its place.
            mReal->setSingleStep(step > 0.0 ? step : 0.1);
            mReal->setKeyboardTracking(false);
            layout->addWidget(mReal, 1);
            QObject::connect(mReal, &QDoubleSpinBox::valueChanged, mReal, [this](double number) { edited(number); });
        } else {
            mWhole = new QSpinBox(box);
            mWhole->setObjectName("number");
            // The spin box works with int, and converting a double beyond the range of int is
            // undefined, so the limits are cut first.
            mWhole->setRange(static_cast<int>(std::max(lowest, -2147483647.0)),
                             static_cast<int>(std::min(highest, 2147483647.0)));
            // The cast drops the fraction: 2.5 gives 2, and anything below 1 would give 0, so it
            // becomes 1.
            mWhole->setSingleStep(step >= 1.0 ? static_cast<int>(step) : 1);
            mWhole->setKeyboardTracking(false);
            layout->addWidget(mWhole, 1);
            QObject::connect(mWhole, &QSpinBox::valueChanged, mWhole, [this](int number) { edited(number); });
        }
        // A slider needs two ends, and showValue divides by their distance, so an empty range must
        // not get one.
        if (mHasMinimum && mHasMaximum && mMaximum > mMinimum) {
            mSlider = new QSlider(Qt::Horizontal, box);
            mSlider->setObjectName("slider");
            mSlider->setRange(0, kSliderSteps);
            layout->addWidget(mSlider, 2);
            // A drag is one undo step: its changes merge inside the bracket.
            QObject::connect(mSlider, &QSlider::sliderPressed, mSlider, [] { hostActions()->changeBracket(1); });
            // Closes the bracket opened by the press. Moves by keyboard or wheel come without a
            // press and release and so are committed outside a bracket.
            QObject::connect(mSlider, &QSlider::sliderReleased, mSlider, [] { hostActions()->changeBracket(0); });
            QObject::connect(mSlider, &QSlider::valueChanged, mSlider, [this](int position) {
                // With limits of 0 and 8, position 250 gives 0 + 8 * 250 / 1000 = 2. The test
                // keeps showValue's own move of the slider from being committed as a rounded
                // number.
                if (!mShowing)
                    edited(mMinimum + (mMaximum - mMinimum) * position / kSliderSteps);
            });
        }
        adopt(box);
    }

    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        float number = 0.0f;
        int32_t whole = 0;
        if (!value)
            return ZUtils::kSuccess;
        // A signed whole number is read by its own getter and other types through getFloat. A
        // variant that gives neither leaves the widgets as they are.
        if (value->getType() == ZStudio::Variant::kInt && ZUtils::succeeded(value->getInt(&whole)))
            number = static_cast<float>(whole);
        else if (ZUtils::failed(value->getFloat(&number)))
            return ZUtils::kSuccess;
        number *= static_cast<float>(mScale);
        Showing showing(mShowing);
        if (mReal)
            mReal->setValue(number);
        if (mWhole)
            mWhole->setValue(static_cast<int>(number));
        // The inverse of the slider's connection: 2 within 0 to 8 gives 250. lround picks the
        // nearest position, where a cast would always round down. The division is sound because a
        // slider exists only when the maximum lies above the minimum.
        if (mSlider)
            mSlider->setValue(
                static_cast<int>(std::lround((number - mMinimum) / (mMaximum - mMinimum) * kSliderSteps)));
        return ZUtils::kSuccess;
    }

private:
    // Takes a number in shown units from either widget and divides it by the scale: 25 with a
    // scale of 100 is stored as 0.25.
    void edited(double number)
    {
        if (mShowing)
            return;
        number /= mScale;
        ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::newVariant();
        // The variant is made in the type mType names. Whole numbers are rounded to the nearest,
        // so 2.6 gives 3, and for an unsigned one a negative result is held at 0 before the cast,
        // which would otherwise wrap to a huge number.
        if (mType == ZStudio::Variant::kFloat)
            variant->setFloat(static_cast<float>(number));
        else if (mType == ZStudio::Variant::kInt)
            variant->setInt(static_cast<int32_t>(std::lround(number)));
        else
            variant->setUInt(static_cast<uint32_t>(std::max(0l, std::lround(number))));
        commit(variant.get());
    }

    // Either mReal or mWhole is set, never both, and mSlider only with two usable limits, so
    // showValue tests each. The box owns the widgets.
    QDoubleSpinBox* mReal = nullptr;
    QSpinBox* mWhole = nullptr;
    QSlider* mSlider = nullptr;
    bool mHasMinimum = false, mHasMaximum = false;
    double mMinimum = 0.0, mMaximum = 0.0;
    // Shown number = stored number × scale.
    double mScale = 1.0;
};

// Edits a vector of two to four components in one row. A change of one component commits the whole
// vector.
class VectorHandler final : public WidgetValueHandler {
public:
    VectorHandler(ZStudio::Value* value, QWidget* parent) : WidgetValueHandler(value)
    {
        QHBoxLayout* layout = nullptr;
        QWidget* box = rowBox(parent, &layout);
        // A type other than the two- and three-component vectors gets four spin boxes.
        const int count = mType == ZStudio::Variant::kVec2 ? 2 : mType == ZStudio::Variant::kVec3 ? 3 : 4;
        for (int i = 0; i < count; ++i) {
            QDoubleSpinBox* spin = componentBox(box, QStringLiteral("component%1").arg(i), 1e9);
            layout->addWidget(spin);
            QObject::connect(spin, &QDoubleSpinBox::valueChanged, spin, [this] { edited(); });
            mSpins.push_back(spin);
        }
        adopt(box);
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        float parts[4] = {0, 0, 0, 0};
        ZMath::Vec2<float> two{0.0f, 0.0f};
        ZMath::Vec3<float> three{0.0f, 0.0f, 0.0f};
        ZMath::Vec4f four{0.0f};
        if (!value)
            return ZUtils::kSuccess;
        // The first getter that succeeds decides how many parts are filled; the rest stay 0. A
        // variant that is no vector leaves the row as it is.
        if (ZUtils::succeeded(value->getVec2(&two))) {
            parts[0] = two.x;
            parts[1] = two.y;
        } else if (ZUtils::succeeded(value->getVec3(&three))) {
            parts[0] = three.x;
            parts[1] = three.y;
            parts[2] = three.z;
        } else if (ZUtils::succeeded(value->getVec4(&four))) {
            parts[0] = four.x;
            parts[1] = four.y;
            parts[2] = four.z;
            parts[3] = four.w;
        } else {
            return ZUtils::kSuccess;
        }
        // Without the guard the first setValue could commit the new x together with the old y.
        Showing showing(mShowing);
        for (size_t i = 0; i < mSpins.size(); ++i)
            mSpins[i]->setValue(parts[i]);
        return ZUtils::kSuccess;
    }

private:
    void edited()
    {
        if (mShowing)
            return;
        auto part = [this](size_t i) { return static_cast<float>(mSpins[i]->value()); };
        ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::newVariant();
        // The number of spin boxes was fixed in the constructor, so the vector committed has the
        // size the row was built for.
        if (mSpins.size() == 2)
            variant->setVec2({part(0), part(1)});
        else if (mSpins.size() == 3)
            variant->setVec3({part(0), part(1), part(2)});
        else
            variant->setVec4(ZMath::Vec4f(part(0), part(1), part(2), part(3)));
        commit(variant.get());
    }

    // In component order: the place in this list is the index of the component in showValue and
    // edited(). The widgets belong to the row box.
    std::vector<QDoubleSpinBox*> mSpins;
};

// Edits a colour as text or through a dialog. Both ways meet in edited(), and showValue refreshes
// the text and the swatch together.
class ColourHandler final : public WidgetValueHandler {
public:
    ColourHandler(ZStudio::Value* value, QWidget* parent) : WidgetValueHandler(value)
    {
        QHBoxLayout* layout = nullptr;
        QWidget* box = rowBox(parent, &layout);
        mSwatch = new QToolButton(box);
        mSwatch->setObjectName("pick");
        mEdit = new QLineEdit(box);
        mEdit->setObjectName("colour");
        layout->addWidget(mSwatch);
        layout->addWidget(mEdit, 1);
        // Any text QColor understands is taken, a name such as "red" as well as the digits. Other
        // text is replaced by the stored colour.
        QObject::connect(mEdit, &QLineEdit::editingFinished, mEdit, [this] {
            const QColor colour(mEdit->text().trimmed());
            if (colour.isValid())
                edited(colour);
            else
                update();
        });
        // The dialog starts from the colour in the text field and returns an invalid colour when
        // cancelled, which then commits nothing.
        QObject::connect(mSwatch, &QToolButton::clicked, mSwatch, [this] {
            const QColor colour = QColorDialog::getColor(QColor(mEdit->text()), mSwatch, "Colour",
                                                         withAlpha() ? QColorDialog::ShowAlphaChannel
                                                                     : QColorDialog::ColorDialogOptions());
            if (colour.isValid())
                edited(colour);
        });
        adopt(box);
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        ZMath::Vec3<float> three{0.0f, 0.0f, 0.0f};
        ZMath::Vec4f four{0.0f};
        QColor colour;
        // Four components are tried first, so that an alpha part is not lost; three give an opaque
        // colour. Any other variant leaves the widgets as they are.
        if (value && ZUtils::succeeded(value->getVec4(&four)))
            colour = QColor::fromRgbF(clamped(four.x), clamped(four.y), clamped(four.z), clamped(four.w));
        else if (value && ZUtils::succeeded(value->getVec3(&three)))
            colour = QColor::fromRgbF(clamped(three.x), clamped(three.y), clamped(three.z));
        else
            return ZUtils::kSuccess;
        Showing showing(mShowing);
        // The form with alpha puts it first: opaque red is #ffff0000, and without alpha #ff0000.
        mEdit->setText(colour.name(withAlpha() ? QColor::HexArgb : QColor::HexRgb));
        // name() leaves the alpha out, so the swatch shows the colour as if opaque.
        mSwatch->setStyleSheet(QStringLiteral("background-color: %1").arg(colour.name()));
        return ZUtils::kSuccess;
    }

private:
    // fromRgbF expects parts from 0 to 1. A stored 1.5 is therefore shown as 1; the stored value
    // itself is not touched by showing it.
    static float clamped(float part) { return std::clamp(part, 0.0f, 1.0f); }
    bool withAlpha() const { return mType != ZStudio::Variant::kVec3; }
    void edited(const QColor& colour)
    {
        ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::newVariant();
        // QColor gives its parts as fractions: the digits 80 stand for 128 of 255 and are stored
        // as about 0.502.
        const float red = static_cast<float>(colour.redF()), green = static_cast<float>(colour.greenF()),
                    blue = static_cast<float>(colour.blueF());
        if (withAlpha())
            variant->setVec4(ZMath::Vec4f(red, green, blue, static_cast<float>(colour.alphaF())));
        else
            variant->setVec3({red, green, blue});
        commit(variant.get());
    }

    QToolButton* mSwatch;
    QLineEdit* mEdit;
};

// Edits an index into the description's list of texts. The value holds the place in the list, not
// the text, so the items must keep the order of choices().
class ChoiceHandler final : public WidgetValueHandler {
public:
    ChoiceHandler(ZStudio::Value* value, ChoiceDescImpl* description, QWidget* parent)
        : WidgetValueHandler(value), mBox(new QComboBox(parent)), mDescription(description)
    {
        // The items have to be there before adopt() shows the value, since showValue selects one
        // of them by index.
        fill();
        // The choices may change while the box is shown (a renamed object they name).
        if (mDescription)
            mDescription->addListener(this, [this] { fill(); });
        // activated comes from the user's choice only, so the setCurrentIndex calls in fill() and
        // showValue commit nothing.
        QObject::connect(mBox, &QComboBox::activated, mBox, [this](int index) {
            ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::newVariant();
            variant->setUInt(static_cast<uint32_t>(std::max(index, 0)));
            commit(variant.get());
        });
        adopt(mBox);
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        uint32_t index = 0;
        if (value && ZUtils::succeeded(value->getUInt(&index))) {
            Showing showing(mShowing);
            // The index is remembered even if no item has it yet. With three items an index of 5
            // shows no selection, and a later fill() with six items selects it.
            mShown = static_cast<int>(index);
            mBox->setCurrentIndex(index < static_cast<uint32_t>(mBox->count()) ? mShown : -1);
        }
        return ZUtils::kSuccess;
    }
    // The listener's lambda holds a plain this, so the description must forget it before the
    // handler goes. The handler's address is the key under which it was added.
    ~ChoiceHandler() override
    {
        if (mDescription)
            mDescription->removeListener(this);
    }

private:
    // The description's choices, showing the value's index where it still exists.
    void fill()
    {
        // The description can call its listener after the page has deleted the box, so the box is
        // tested here.
        if (!mDescription || !mBox)
            return;
        Showing showing(mShowing);
        mBox->clear();
        for (const std::string& choice : mDescription->choices())
            mBox->addItem(QString::fromStdString(choice));
        // clear() has dropped the selection, so it is made again from mShown; -1 selects nothing
        // when the list has become too short.
        mBox->setCurrentIndex(mShown < mBox->count() ? mShown : -1);
    }

    // Gone when the page deletes it first.
    QPointer<QComboBox> mBox;
    // The held reference keeps the description there for the removeListener call in the
    // destructor.
    ZUtils::Ptr<ChoiceDescImpl> mDescription;
    // The index of the value last shown (-1 before the first).
    int mShown = -1;
};

// With a creator the last item creates a new object and makes it the value.
class ObjectHandler final : public WidgetValueHandler {
public:
    ObjectHandler(ZStudio::Value* value, ObjectFilterImpl* filter, ZStudio::ObjectValueFilter* entryFilter,
                  ZStudio::ObjectValueCreator* creator, QWidget* parent)
        : WidgetValueHandler(value), mBox(new QComboBox(parent)), mFilter(filter), mEntryFilter(entryFilter),
          mCreator(creator)
    {
        // Fills mObjects as well, which showValue searches when adopt() shows the value for the
        // first time.
        fill();
        QObject::connect(mBox.data(), &QComboBox::activated, mBox.data(), [this](int index) {
            if (index < 0)
                return;
            if (static_cast<size_t>(index) >= mObjects.size()) {
                create();
                return;
            }
            ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::newVariant();
            variant->setObject(mObjects[index].get());
            commit(variant.get());
        });
        adopt(mBox.data());
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        ZUtils::Ptr<ZUtils::Unknown> object;
        // The page may have gone with its widgets while a creation runs.
        if (!mBox || !value || ZUtils::failed(value->getObject(object.put())))
            return ZUtils::kSuccess;
        // The variant and the list may hold different interface pointers to one object, so
        // identities are compared.
        ZUtils::Unknown* shown = ZUtils::identityOf(object.get());
        int index = 0;
        for (size_t i = 1; i < mObjects.size(); ++i) {
            if (ZUtils::identityOf(mObjects[i].get()) == shown)
                index = static_cast<int>(i);
        }
        Showing showing(mShowing);
        mBox->setCurrentIndex(index);
        return ZUtils::kSuccess;
    }

private:
    // "<none>", the entries offered, then the creator's text.
    void fill()
    {
        // The box and mObjects are rebuilt in step: each item added for an object needs its place
        // in mObjects, or the indexes no longer match.
        Showing showing(mShowing);
        mBox->clear();
        mObjects.clear();
        mBox->addItem("<none>");
        mObjects.emplace_back();
        if (EntryManagerImpl* entries = hostEntries()) {
            for (const ZUtils::Ptr<EntryImpl>& entry : entries->entries()) {
                ZUtils::Ptr<ZUtils::Unknown> object;
                // An entry is offered if it gives an object and each filter present accepts it; a
                // filter that is null excludes nothing.
                if (ZUtils::failed(entry->getObject(ZUtils::Unknown::kIID, object.putVoid())) || !object ||
                    (mFilter && !mFilter->acceptsObject(object.get())) ||
                    (mEntryFilter && !mEntryFilter->accepts(entry.get())))
                    continue;
                // An entry with an empty name is shown by its number, such as "#12", so that it
                // can still be told apart.
                const std::string name = *entry->getName() ? entry->getName() : "#" + std::to_string(entry->oid());
                mBox->addItem(QString::fromStdString(name + " (" + entry->className() + ")"));
                mObjects.push_back(object);
            }
        }
        // The item is added only for a creator with a non-empty text. Since no other item lies
        // past the end of mObjects, create() can use mCreator without a test.
        const char* text = mCreator ? mCreator->getCreateText(mValue.get()) : nullptr;
        if (text && *text)
            mBox->addItem(QString::fromUtf8(text));
    }
    // The new object joins the offer and shows as the value (unless the page went
    // with the change).
    void create()
    {
        // Creating an object can take down the page and release this handler. The reference keeps
        // the members valid until the method returns, and mBox tells whether the widgets are still
        // there.
        ZUtils::Ptr<ZStudio::ControlHandler> keep(this);
        ZUtils::Ptr<ZStudio::Entry> created;
        mCreator->createObject(mValue.get(), created.put());
        if (!mBox)
            return;
        // The list must come first: update() can select the new object only once it is in
        // mObjects.
        fill();
        update();
    }

    QPointer<QComboBox> mBox;
    ZUtils::Ptr<ObjectFilterImpl> mFilter;
    ZUtils::Ptr<ZStudio::ObjectValueFilter> mEntryFilter;
    ZUtils::Ptr<ZStudio::ObjectValueCreator> mCreator;
    // The objects of the box's entries, in order (the first, "<none>", is null).
    std::vector<ZUtils::Ptr<ZUtils::Unknown>> mObjects;
};

// Edits a 4 x 4 matrix as text cells. A change of one cell commits all sixteen numbers together.
class MatrixHandler final : public WidgetValueHandler {
public:
    MatrixHandler(ZStudio::Value* value, QWidget* parent)
        : WidgetValueHandler(value), mTable(new QTableWidget(4, 4, parent))
    {
        mTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        mTable->verticalHeader()->setVisible(false);
        mTable->horizontalHeader()->setVisible(false);
        mTable->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        mTable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Exactly four rows and the frame, so no row is cut off although the scroll bars are
        // switched off.
        mTable->setFixedHeight(4 * mTable->verticalHeader()->defaultSectionSize() + 2 * mTable->frameWidth());
        // Giving each cell its item before the connection is made keeps these calls from reaching
        // edited(), and lets showValue and edited() use item() without a null test.
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column)
                mTable->setItem(row, column, new QTableWidgetItem("0"));
        }
        QObject::connect(mTable, &QTableWidget::cellChanged, mTable, [this] { edited(); });
        adopt(mTable);
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        ZMath::Matrix4f matrix;
        if (!value || ZUtils::failed(value->getMatrix(&matrix)))
            return ZUtils::kSuccess;
        // Each setText raises cellChanged; without the guard the first cell would commit a mixture
        // of the old and the new matrix.
        Showing showing(mShowing);
        for (unsigned row = 0; row < 4; ++row) {
            const ZMath::Vec4f& line = matrix[row];
            const float parts[4] = {line.x, line.y, line.z, line.w};
            for (int column = 0; column < 4; ++column)
                mTable->item(static_cast<int>(row), column)->setText(QString::number(parts[column], 'g', 6));
        }
        return ZUtils::kSuccess;
    }

private:
    // The whole table is read again. One cell that is not a finite number drops the edit, and
    // update() writes the stored matrix over the table.
    void edited()
    {
        if (mShowing)
            return;
        ZMath::Matrix4f matrix;
        for (unsigned row = 0; row < 4; ++row) {
            float parts[4];
            for (int column = 0; column < 4; ++column) {
                bool number = false;
                parts[column] = mTable->item(static_cast<int>(row), column)->text().toFloat(&number);
                // toFloat also reads "inf" and "nan" as numbers, so the second test is needed to
                // keep them out of the matrix.
                if (!number || !std::isfinite(parts[column])) {
                    update();
                    return;
                }
            }
            matrix[row] = ZMath::Vec4f(parts[0], parts[1], parts[2], parts[3]);
        }
        ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::newVariant();
        variant->setMatrix(matrix);
        commit(variant.get());
    }

    QTableWidget* mTable;
};

// One component of a vector value.
class ComponentHandler final : public WidgetValueHandler {
public:
    ComponentHandler(ZStudio::Value* value, uint32_t index, QWidget* parent)
        : WidgetValueHandler(value), mIndex(index),
          mSpin(componentBox(parent, QStringLiteral("component%1").arg(index), 1e9))
    {
        QObject::connect(mSpin, &QDoubleSpinBox::valueChanged, mSpin, [this](double number) { edited(number); });
        adopt(mSpin);
    }
    ZUtils::Result showValue(ZStudio::Variant* value) override
    {
        float parts[4] = {0, 0, 0, 0};
        // The count must exceed the index: index 2 needs three components. For a shorter vector,
        // or a variant that is none, the spin box keeps its number.
        if (componentsOf(value, parts) > mIndex) {
            Showing showing(mShowing);
            mSpin->setValue(parts[mIndex]);
        }
        return ZUtils::kSuccess;
    }

    // The components of a vector variant (at most 4) and their count; 0 for another.
    static uint32_t componentsOf(ZStudio::Variant* value, float* parts)
    {
        // The variant's type decides. Only as many places as the returned count are written, so a
        // caller that reads further has to set them beforehand.
        ZMath::Vec2<float> two{0.0f, 0.0f};
        ZMath::Vec3<float> three{0.0f, 0.0f, 0.0f};
        ZMath::Vec4f four{0.0f};
        if (!value)
            return 0;
        switch (value->getType()) {
        case ZStudio::Variant::kVec2:
            value->getVec2(&two);
            parts[0] = two.x;
            parts[1] = two.y;
            return 2;
        case ZStudio::Variant::kVec3:
            value->getVec3(&three);
            parts[0] = three.x;
            parts[1] = three.y;
            parts[2] = three.z;
            return 3;
        case ZStudio::Variant::kVec4:
            value->getVec4(&four);
            parts[0] = four.x;
            parts[1] = four.y;
            parts[2] = four.z;
            parts[3] = four.w;
            return 4;
        default:
            return 0;
        }
    }

private:
    // The vector is read afresh so that components changed elsewhere are kept: with (1, 2, 3)
    // stored, typing 9 for index 1 commits (1, 9, 3).
    void edited(double number)
    {
        if (mShowing)
            return;
        ZUtils::Ptr<ZStudio::Variant> current;
        float parts[4] = {0, 0, 0, 0};
        if (ZUtils::failed(mValue->getValue(current.put())))
            return;
        const uint32_t count = componentsOf(current.get(), parts);
        // Nothing is committed when the value does not have this component now; a variant that is
        // no vector counts 0 and ends here too.
        if (mIndex >= count)
            return;
        parts[mIndex] = static_cast<float>(number);
        ZUtils::Ptr<ZStudio::Variant> variant = ZStudio::newVariant();
        if (count == 2)
            variant->setVec2({parts[0], parts[1]});
        else if (count == 3)
            variant->setVec3({parts[0], parts[1], parts[2]});
        else
            variant->setVec4(ZMath::Vec4f(parts[0], parts[1], parts[2], parts[3]));
        commit(variant.get());
    }

    uint32_t mIndex;
    QDoubleSpinBox* mSpin;
};

// Shows a group as a titled box with a row for each child that has a widget. The constructor asks
// the children for their handlers, which for nested groups build their own boxes in turn, and
// update() passes refreshes down.
class GroupHandler final : public ZStudio::ControlGroupHandlerBase {
public:
    GroupHandler(ZStudio::Control* group, QWidget* parent, uint32_t flags)
        : ControlGroupHandlerBase(group), mBox(new QGroupBox(parent))
    {
        ZUtils::Ptr<ZStudio::ControlDesc> description;
        if (ZUtils::succeeded(group->getDesc(description.put())) && description)
            mBox->setTitle(QString::fromUtf8(description->getLabel()));
        // A page's box carries its help page (F1 on any of its controls opens it).
        if (ZUtils::Ptr<ZStudio::GroupDesc> page; description && ZUtils::succeeded(page.query(description.get())))
            WindowHelpImpl().bindHelp(mBox.data(), page->getHelpPath());
        auto* rows = new QFormLayout(mBox);
        // The host's own group class is asked directly; any other group is listed through the
        // ControlGroup interface.
        auto* own = dynamic_cast<ControlGroupImpl*>(group);
        // A group an editor made lists its controls itself.
        ZUtils::Ptr<ZStudio::ControlGroup> listing;
        if (!own)
            listing.query(group);
        // A control that is neither kind has a count of 0 and gives an empty box.
        const uint32_t count = own ? own->controlCount() : listing ? listing->getChildCount() : 0;
        // Children get this box as their parent, together with the flags this group was made with.
        ZUtils::Ptr<WidgetParent> inside = widgetParent(mBox, flags);
        for (uint32_t i = 0; i < count; ++i) {
            ZUtils::Ptr<ZStudio::Control> control;
            if (own)
                control = own->control(i);
            else
                listing->getChild(i, control.put());
            ZUtils::Ptr<ZStudio::ControlHandler> handler;
            // A child without a handler is left out, and the loop goes on with the others.
            if (!control || ZUtils::failed(control->createHandler(inside.get(), handler.put())) || !handler)
                continue;
            // Added before the widget is looked at, so a handler that has no widget is held all
            // the same.
            addHandler(handler.get());
            auto* widget = static_cast<QWidget*>(handler->getWidget());
            if (!widget)
                continue;
            ZUtils::Ptr<ZStudio::ControlDesc> childDesc;
            ZUtils::Ptr<ZStudio::ControlGroup> nested;
            // A nested group takes the full width, because its box carries its own title; the
            // other controls get the label of their description, if they have one.
            if (ZUtils::succeeded(nested.query(control.get())))
                rows->addRow(widget);
            else if (ZUtils::succeeded(control->getDesc(childDesc.put())) && childDesc)
                rows->addRow(QString::fromUtf8(childDesc->getLabel()), widget);
            else
                rows->addRow(widget);
        }
    }
    // This runs before the base class is taken down, so the children's widgets can go with the box
    // while their handlers still exist. A handler that may touch its widget that late needs a
    // pointer that notices, as mBox is here.
    ~GroupHandler() override { delete mBox.data(); }
    void* getWidget() override { return mBox.data(); }
    ZUtils::Result update() override
    {
        updateChildren();
        return ZUtils::kSuccess;
    }

private:
    QPointer<QGroupBox> mBox;
};

} // namespace

// Chooses the handler in two steps. Plain is resolved by the type of the current value, either
// straight to a handler or to a more exact kind: a text turns Plain into Text. The second switch
// then builds what the kind asks for. On failure the output stays null.
ZUtils::Result makeValueHandler(HandlerKind kind, ZStudio::Value* value, ZStudio::ValueDesc* description,
                                QWidget* parent, ZStudio::ControlHandler** out)
{
    *out = nullptr;
    if (!value)
        return ZUtils::kFailure;
    ZUtils::Ptr<ZStudio::Variant> current;
    // A value that cannot be read leaves current null and counts as empty; with Plain it ends as a
    // number.
    value->getValue(current.put());
    const uint32_t type = current ? current->getType() : ZStudio::Variant::kEmpty;
    WidgetValueHandler* handler = nullptr;
    if (kind == HandlerKind::Plain) {
        switch (type) {
        case ZStudio::Variant::kBool:
            handler = new (ZUtils::CAllocator::theAllocator()) BoolHandler(value, parent);
            break;
        case ZStudio::Variant::kVec2:
        case ZStudio::Variant::kVec3:
        case ZStudio::Variant::kVec4:
            handler = new (ZUtils::CAllocator::theAllocator()) VectorHandler(value, parent);
            break;
        case ZStudio::Variant::kText:
            kind = HandlerKind::Text;
            break;
        case ZStudio::Variant::kMatrix:
            kind = HandlerKind::Matrix;
            break;
        case ZStudio::Variant::kObject:
            kind = HandlerKind::Object;
            break;
        case ZStudio::Variant::kBox3:
            // Decided once, when the handler is made. A box that becomes read-only later keeps its
            // spin boxes, which showState then disables.
            if (value->isReadOnly())
                handler = new (ZUtils::CAllocator::theAllocator()) BoxLabelHandler(value, parent);
            else
                handler = new (ZUtils::CAllocator::theAllocator()) BoxHandler(value, parent);
            break;
        // Whole and real numbers arrive here, as does an empty value; NumberHandler tells them
        // apart by type.
        default:
            kind = HandlerKind::Number;
            break;
        }
    }
    // Vectors with limits are edited component by component too (their value refuses
    // what lies outside).
    const bool vector =
        type == ZStudio::Variant::kVec2 || type == ZStudio::Variant::kVec3 || type == ZStudio::Variant::kVec4;
    if (!handler && kind == HandlerKind::Number && vector)
        handler = new (ZUtils::CAllocator::theAllocator()) VectorHandler(value, parent);
    if (!handler) {
        switch (kind) {
        case HandlerKind::Text:
            handler = new (ZUtils::CAllocator::theAllocator()) TextHandler(value, parent);
            break;
        case HandlerKind::Colour:
            handler = new (ZUtils::CAllocator::theAllocator()) ColourHandler(value, parent);
            break;
        case HandlerKind::Number:
            handler = new (ZUtils::CAllocator::theAllocator()) NumberHandler(value, description, parent);
            break;
        case HandlerKind::Choice:
            // A description of another class gives null here, and the box then has no items.
            handler = new (ZUtils::CAllocator::theAllocator())
                ChoiceHandler(value, dynamic_cast<ChoiceDescImpl*>(description), parent);
            break;
        case HandlerKind::Object: {
            // Without an object description there is no filter and no creator, so each entry that
            // gives an object is offered.
            auto* objects = dynamic_cast<ObjectDescImpl*>(description);
            handler = new (ZUtils::CAllocator::theAllocator())
                ObjectHandler(value, objects ? objects->filter() : nullptr, objects ? objects->valueFilter() : nullptr,
                              objects ? objects->creator() : nullptr, parent);
            break;
        }
        case HandlerKind::Matrix:
            handler = new (ZUtils::CAllocator::theAllocator()) MatrixHandler(value, parent);
            break;
        // Returns before a handler has been made, so there is nothing to release.
        default:
            return ZUtils::kFailure;
        }
    }
    // The widget is known by its value's key (tests and scripts find it so).
    auto* texts = dynamic_cast<PopupHelpTexts*>(description);
    // Only the outer widget is named here; inner names such as "number" or "slider" stay, so a
    // part is found below its value's widget.
    if (auto* widget = static_cast<QWidget*>(handler->getWidget()); widget && texts)
        widget->setObjectName(QString::fromStdString(texts->keyText()));
    *out = handler;
    return ZUtils::kSuccess;
}

// Gives 1 for a null value, one that cannot be read and one that is no vector, so the result is at
// least 1. The parts are read only because the count comes with them.
uint32_t componentCount(ZStudio::Value* value)
{
    ZUtils::Ptr<ZStudio::Variant> current;
    float parts[4];
    if (!value || ZUtils::failed(value->getValue(current.put())))
        return 1;
    return std::max(1u, ComponentHandler::componentsOf(current.get(), parts));
}

ZUtils::Result makeComponentHandler(ZStudio::Value* value, ZStudio::ValueDesc* description, uint32_t index,
                                    QWidget* parent, ZStudio::ControlHandler** out)
{
    *out = nullptr;
    if (!value)
        return ZUtils::kFailure;
    // A plain number counts 1 and is refused, as is an index past the end: 3 fails for a vector of
    // three components.
    if (componentCount(value) < 2 || index >= componentCount(value))
        return ZUtils::kFailure;
    auto* handler = new (ZUtils::CAllocator::theAllocator()) ComponentHandler(value, index, parent);
    // The index is added to the key because the components of one value share it: the key "size"
    // gives "size.0", "size.1" and so on.
    if (auto* texts = dynamic_cast<PopupHelpTexts*>(description))
        static_cast<QWidget*>(handler->getWidget())
            ->setObjectName(QString::fromStdString(texts->keyText()) + QStringLiteral(".%1").arg(index));
    *out = handler;
    return ZUtils::kSuccess;
}

// The constructor builds the handlers of the whole tree below the group, so the box is complete
// when this returns. The flags travel down to nested groups through the widget parent.
ZUtils::Result makeGroupHandler(ZStudio::Control* group, QWidget* parent, ZStudio::ControlHandler** out, uint32_t flags)
{
    *out = nullptr;
    if (!group)
        return ZUtils::kFailure;
    *out = new (ZUtils::CAllocator::theAllocator()) GroupHandler(group, parent, flags);
    return ZUtils::kSuccess;
}

} // namespace ZStudioHost
