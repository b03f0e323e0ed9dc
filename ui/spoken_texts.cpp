#include "ui/spoken_texts.h"

namespace srednee::ui {

namespace {

// The text without a colon (and the spaces around it) at its end.
QString withoutFinalColon(QString text) {
  text = text.trimmed();
  if (text.endsWith(u':')) text.chop(1);
  return text.trimmed();
}

}  // namespace

QString attemptPhrase(const QString& attempt) {
  return QStringLiteral("задание %1 из 10").arg(attempt);
}

QString percentPhrase(const QString& percent) {
  return QStringLiteral("выполнено %1 %").arg(percent);
}

QString errorsPhrase(const QString& errors) { return QStringLiteral("ошибок %1").arg(errors); }

QString spokenCaption(const QString& caption) { return withoutFinalColon(caption); }

QString spokenTask(const QString& statement, const QString& unit) {
  // "… равно:" ends where the answer would follow; a colon inside
  // ("следующим образом: 5; 7; …") is a pause before a list.
  QString task = withoutFinalColon(statement);
  task.replace(u':', u',');
  // The unit words as the screen abbreviates them, said in full.
  static const struct {
    const char16_t* shown;
    const char16_t* said;
  } units[] = {
      {u"руб", u"в рублях"},
      {u"шт", u"в штуках"},
      {u"град.", u"в градусах"},
      {u"км/ч", u"в километрах в час"},
  };
  const QString shown = unit.trimmed();
  if (shown.isEmpty()) return task;
  QString said = shown;
  for (const auto& u : units) {
    if (shown == QString::fromUtf16(u.shown)) said = QString::fromUtf16(u.said);
  }
  if (!task.isEmpty() && !task.back().isPunct()) task += u'.';
  return QStringLiteral("%1 Ответ %2.").arg(task, said);
}

QString spokenCounts(const QString& percent, const QString& errors) {
  return QStringLiteral("%1, %2.").arg(percentPhrase(percent), errorsPhrase(errors));
}

}  // namespace srednee::ui
