// The one tab lock.
  // One tab per origin plays; the lock is held for as long as the page lives.
  function takeLock() {
    if (!navigator.locks || !navigator.locks.request) return Promise.resolve(true);
    return new Promise(function (resolve) {
      navigator.locks.request(LOCK_NAME, { ifAvailable: true }, function (lock) {
        if (!lock) {
          resolve(false);
          return undefined;
        }
        resolve(true);
        return new Promise(function () {});
      }).catch(function (error) {
        console.log('storage: the tab lock is not available (' + error + ')');
        resolve(true);
      });
    });
  }
