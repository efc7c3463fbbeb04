#include "accessibility.h"

#include <QAccessibleWidget>
#include <QFontMetrics>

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

QAccessibleInterface* ProgramInterface(const QString&, QObject* object) {
    if (auto* label = qobject_cast<ResultLabel*>(object)) {
        return new ResultAccessible(label);
    }
    // The main window is a frame, whatever kind of widget it is made of.
    if (object != nullptr && object->inherits("tarvello::TForm1")) {
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void InstallAccessibleInterfaces() {
    static const bool installed = [] {
        QAccessible::installFactory(ProgramInterface);
        return true;
    }();
    (void)installed;
}

} // namespace tarvello
