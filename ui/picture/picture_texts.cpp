/*
 * Maps a built-in picture's bare file name to its alt text through a fixed table.
 */
#include "ui/picture/picture_texts.h"

#include <QHash>

namespace srednee::ui {

QString builtInPictureText(const QString& fileName) {
  static const QHash<QString, QString> texts{
      {"banner.jpg", "Среднее арифметическое"},
      {"title.jpg", "столбчатая диаграмма со стрелкой роста"},
      {"dialog.jpg", "перо авторучки"},
      {"task1.jpg", "двое школьников несут огромный рюкзак"},
      {"task2.jpg", "ученик за партой поднимает руку"},
      {"task3.jpg", "учительница и ученик у доски"},
      {"task4.jpg", "девочка у книги с номером класса 5"},
      {"task5.jpg", "три билета в кино"},
      {"task6.jpg", "три пирожка на тарелке"},
      {"task7.jpg", "электронный журнал и пишущая рука"},
      {"task8.jpg", "термометр"},
      {"task9.jpg", "фигуристка"},
      {"task10.jpg", "легковой автомобиль"},
  };
  return texts.value(fileName);
}

}  // namespace srednee::ui
