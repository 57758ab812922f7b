// The document's transaction manager: the database transactions (db/undo/) plus the
// graphics flush that shows changes made in a transaction before it ends. The flushes are
// counted so that tests can see them.
#pragma once
#include "db/undo/AcDbTransactionManager.h"

class AcTransactionManager : public AcDbTransactionManager {
 public:
  ACRX_DECLARE_MEMBERS(AcTransactionManager);
  explicit AcTransactionManager(AcDbDatabase* database = nullptr);
  ~AcTransactionManager() override;

  // Queues the graphics of the objects changed so far; flushGraphics draws what is queued.
  virtual Acad::ErrorStatus queueForGraphicsFlush();
  virtual Acad::ErrorStatus flushGraphics();
  // While disabled, flushGraphics draws nothing (and is not counted).
  virtual bool enableGraphicsFlush(bool enable);

  // Host: how many queue and flush calls took effect.
  int graphicsQueueCount() const { return queued_; }
  int graphicsFlushCount() const { return flushed_; }

 private:
  bool flushEnabled_ = true;
  int queued_ = 0;
  int flushed_ = 0;
};

// The current document's transaction manager; null without a current document.
AcTransactionManager* acTransactionManagerPtr();
