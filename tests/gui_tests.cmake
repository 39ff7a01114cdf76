# Widget tests are added here once the window exists.
