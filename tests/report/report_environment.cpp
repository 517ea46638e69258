// One QGuiApplication for the report tests: fonts and painting, no widgets.
#include <QGuiApplication>

#include "support/app_environment.h"

[[maybe_unused]] static ::testing::Environment* const kGuiEnvironment =
    ::testing::AddGlobalTestEnvironment(new wattora::testing::AppEnvironment<QGuiApplication>);
