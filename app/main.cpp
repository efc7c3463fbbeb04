// SPDX-FileCopyrightText: 2026 Tarvello developers
// SPDX-License-Identifier: MIT
#include "application.h"
#include "mainwindow.h"

int main(int argc, char* argv[]) {
    tarvello::TApplication application(argc, argv);
    application.SetTitle(QStringLiteral("Tarvello"));
    application.CreateForm(tarvello::Form1);
    return application.Run();
}
