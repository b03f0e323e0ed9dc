#include "core/words.h"

namespace srednee {

namespace {

constexpr UnitWords kUnits[] = {
    {"руб", "в рублях"},
    {"шт", "в штуках"},
    {"град.", "в градусах"},
    {"км/ч", "в километрах в час"},
};

}  // namespace

// Runs of spaces in the captions are where the counters' figures stand.
constinit const Words kRussian = {
    .windowTitle = "Коллекция программ к уроку",
    .definition =
        "Средним арифметическим нескольких чисел называют частное от деления суммы "
        "этих чисел на число слагаемых",
    .subtitle = "тренажер",
    .bannerPicture = "Среднее арифметическое",
    .titlePicture = "столбчатая диаграмма со стрелкой роста",
    .startCaption = "начинаем",
    .quitCaption = "выход",
    .quitName = "выход из программы",

    .panelName = "Задания",
    .taskButtonsCaption = "задания : ",
    .taskButtonName = "задание {}",
    .attemptCaption = "задание     из {}",
    .attemptDescription = "номер попытки",
    .percentCaption = "выполнено :         %",
    .percentDescription = "процент выполнения",
    .errorsCaption = "ошибок :",
    .errorsDescription = "число ошибок",
    .answerCaption = "вводим ответ : ",
    .closePanelCaption = "выход",
    .closePanelName = "выход из заданий",
    .checkCaption = "проверить",
    .restartCaption = "повторить",

    .feedbackName = "Результат проверки",
    .dialogPicture = "перо авторучки",
    .okCaption = "Ok",
    .wrongMessage = "Ошибка.",
    .rightMessage = "Верно! Выбираем следующее задание.",
    .allSolvedMessage = "Все задания успешно решены.",

    .endedMessage = "Работа с тренажером закончена.",
    .againCaption = "начать снова",

    .attemptPhrase = "задание {} из {}",
    .percentPhrase = "выполнено {} %",
    .errorsPhrase = "ошибок {}",
    .countsPhrase = "{}, {}.",
    .taskWithUnit = "{} Ответ {}.",
    .units = kUnits,
};

constinit const PageWords kRussianPage = {
    .language = "ru",
    .description =
        "Тренажер к уроку о среднем арифметическом: десять задач, ответ проверяется сразу. "
        "Работает в браузере и без сети.",
    .loadingMessage = "Тренажер загружается…",
    .networkFailureMessage =
        "Тренажер не загрузился. Проверьте подключение к сети и попробуйте снова.",
    .tooOldMessage =
        "Этот браузер слишком старый для тренажера. Откройте тренажер в более новом браузере.",
    .retryCaption = "попробовать снова",
    .noScriptMessage = "Тренажеру нужен JavaScript.",
};

}  // namespace srednee
