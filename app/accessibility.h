// What screen readers are told of the window: it is a frame, and each result
// is a text named after its frame.
#pragma once

#include <QLabel>

namespace tarvello {

// A label showing a result. Screen readers get its frame's caption as its
// name, and the result itself as its value and through the text interface.
class ResultLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;
};

// Installs the accessible interfaces of the program's own widgets; call it
// once, before the first window is made.
void InstallAccessibleInterfaces();

} // namespace tarvello
