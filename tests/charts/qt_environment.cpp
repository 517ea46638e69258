// One QApplication for the whole test program; widgets and fonts need it.
#include <QApplication>

#include "support/app_environment.h"

[[maybe_unused]] static ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new wattora::testing::AppEnvironment<QApplication>);
