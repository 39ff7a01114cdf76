#pragma once
// "Harjoitus": a practice exercise with a real sky. The seed, the level and
// the running fix make the exercise ("Uusi harjoitus"), shown in Finnish;
// fields take the student's LHA, Hc, Zn and intercept of each sight and the
// fix; "Tarkista" marks each answer step by step and "Näytä ratkaisu" shows
// the worked solution. Thin over exercises/. Non-modal.
#include <array>

#include <QWidget>

#include "exercises/exercise.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;

class ExerciseWindow : public QWidget {
    Q_OBJECT
public:
    explicit ExerciseWindow(QWidget* parent = nullptr);

    void setExercise(const exercises::Exercise& exercise);
    const exercises::Exercise& exercise() const { return exercise_; }
    // The answers as typed; a field that is empty or does not read is left out.
    exercises::StudentWork typedWork() const;
    // The task's text, and the marks or the solution last shown.
    QString taskText() const;
    QString resultText() const;

    // "Uusi harjoitus", "Tarkista" and "Näytä ratkaisu".
    void makeExercise();
    void check();
    void showSolution();

private:
    exercises::Exercise exercise_;
    QLineEdit* seed_ = nullptr;
    QComboBox* level_ = nullptr;
    QCheckBox* runningFix_ = nullptr;
    QPlainTextEdit* task_ = nullptr;
    struct SightFields {
        QLineEdit *lha = nullptr, *hc = nullptr, *zn = nullptr, *intercept = nullptr;
    };
    std::array<SightFields, 2> fields_;
    QLineEdit* fixLat_ = nullptr;
    QLineEdit* fixLon_ = nullptr;
    QPlainTextEdit* result_ = nullptr;
};
