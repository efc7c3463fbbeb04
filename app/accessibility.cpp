// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "accessibility.h"

#include "datepicker.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>

namespace tarvello {

namespace {

// A result: static text whose name is the caption and whose text is the
// result, readable character by character.
class ResultAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ResultAccessible(ResultLabel* label)
        : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Text();
        }
        return QAccessibleWidget::text(t);
    }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(t);
    }

    // The text interface: read only, no cursor, no selection.
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = 0;
    }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override {
        return Text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(Text().size()); }
    QRect characterRect(int offset) const override {
        const QString shown = Text();
        if (offset < 0 || offset >= shown.size()) {
            return {};
        }
        const QFontMetrics metrics(Label()->font());
        const QRect area = Label()->contentsRect();
        const int left = metrics.horizontalAdvance(shown.left(offset));
        const QRect box(area.left() + left, area.top(), metrics.horizontalAdvance(shown[offset]),
                        metrics.height());
        return QRect(Label()->mapToGlobal(box.topLeft()), box.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int offset = 0; offset < characterCount(); ++offset) {
            if (characterRect(offset).contains(point)) {
                return offset;
            }
        }
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    const QLabel* Label() const { return static_cast<const QLabel*>(object()); }
    QString Text() const { return Label()->text(); }
};

// The date picker: an editable combo box named "Date" whose value is its
// text. Qt names an editable combo box after its text, so screen readers
// would say the date twice and never what it is.
class PickerAccessible : public QAccessibleWidget {
public:
    explicit PickerAccessible(DatePicker* picker)
        : QAccessibleWidget(picker, QAccessible::ComboBox) {}

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return Picker()->currentText();
        }
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.expandable = true;
        const QWidget* dropDown = Picker()->DropDown();
        state.expanded = dropDown != nullptr && dropDown->isVisible();
        state.collapsed = !state.expanded;
        return state;
    }
    QStringList actionNames() const override {
        return {QAccessibleActionInterface::showMenuAction()};
    }
    void doAction(const QString& actionName) override {
        if (actionName == QAccessibleActionInterface::showMenuAction()) {
            Picker()->showPopup();
        }
    }

private:
    DatePicker* Picker() const { return static_cast<DatePicker*>(object()); }
};

QAccessibleInterface* ProgramInterface(const QString&, QObject* object) {
    if (auto* label = qobject_cast<ResultLabel*>(object)) {
        return new ResultAccessible(label);
    }
    if (auto* picker = qobject_cast<DatePicker*>(object)) {
        return new PickerAccessible(picker);
    }
    if (auto* announcement = qobject_cast<Announcement*>(object)) {
        return new QAccessibleWidget(announcement, QAccessible::Notification);
    }
    // The main window and the calendar's are frames, whatever kind of
    // widget they are made of.
    if (qobject_cast<CalendarDropDown*>(object) != nullptr ||
        (object != nullptr && object->inherits("tarvello::TForm1"))) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

Announcement::Announcement(QWidget* parent) : QWidget(parent) {
    setGeometry(0, 0, 1, 1);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcement::Say(const QString& message) {
    hide();
    setAccessibleName(message);
    show();
}

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(ProgramInterface);
        return true;
    }();
    (void)installed;
}

} // namespace tarvello
